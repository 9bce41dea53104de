/*
 * Keeps one optional fixed time shared by these functions; while it is set, now returns it and
 * sleeps move it on instead of blocking.
 */
#include "core/platform/Clock.h"

#include <QThread>
#include <optional>

namespace {
std::optional<QDateTime> fixedNow;
}

namespace Clock {
QDateTime now() {
  return fixedNow ? *fixedNow : QDateTime::currentDateTime();
}

void sleepMs(int ms) {
  if (fixedNow)
    *fixedNow = fixedNow->addMSecs(ms);
  else
    QThread::msleep(static_cast<unsigned long>(ms));
}

void setFixed(const QDateTime& t) {
  fixedNow = t;
}
void advanceMs(qint64 ms) {
  // On the system clock this does nothing.
  if (fixedNow) *fixedNow = fixedNow->addMSecs(ms);
}
void useSystem() {
  fixedNow.reset();
}
}  // namespace Clock
