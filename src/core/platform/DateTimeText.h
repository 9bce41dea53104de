#pragma once

#include <QDateTime>
#include <QString>

// Date-times travel in SQL and in the file as "YYYY-MM-DD HH:MM:SS" in local time, the
// date alone at exactly midnight: that text sorts and compares correctly. People see the
// locale's short date, a blank and its long time (the time left out at midnight).
namespace DateTimeText {
QString toSql(const QDateTime& t);
// Reads what toSql writes (and a bare time of day); an empty or unreadable text gives
// the zero date.
QDateTime fromSql(const QString& text);
// The same forms as fromSql, but an invalid date-time for a text that is none of them.
QDateTime readSql(const QString& text);
QString toDisplay(const QDateTime& t);
// The same date and time of day, held as UTC. Such wall-clock values compare and subtract
// without a time-zone lookup, which a board does for thousands of lines; they are compared
// only with each other.
QDateTime wallClock(const QDateTime& t);
// What fromSql reads, as a wall-clock value.
QDateTime wallClockFromSql(const QString& text);
QString longTime(const QTime& t);
// The locale's short time form without seconds (some locales' short form has them): what a
// person reads as a due-back or sent time, and what the time pickers show.
QString shortTimeFormat();
// The locale's short date, a blank and the short time without seconds (the time left out
// at midnight).
QString toShortDisplay(const QDateTime& t);
// Day 0 of the date-time numbers: 30 December 1899, midnight.
QDateTime zero();
}  // namespace DateTimeText
