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
QString toDisplay(const QDateTime& t);
QString longTime(const QTime& t);
// Day 0 of the date-time numbers: 30 December 1899, midnight.
QDateTime zero();
}  // namespace DateTimeText
