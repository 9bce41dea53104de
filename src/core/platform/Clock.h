#pragma once

#include <QDateTime>

// The program's one source of time. Tests fix it and move it on, so nothing sleeps to
// let time pass; a fixed clock turns sleeps into jumps of the fixed time.
namespace Clock {
QDateTime now();
void sleepMs(int ms);
void setFixed(const QDateTime& t);
void advanceMs(qint64 ms);
void useSystem();
}  // namespace Clock
