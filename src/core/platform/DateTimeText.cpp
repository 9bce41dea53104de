/*
 * Converts date-times between the SQL text form and the locale's display text. readSql tries a
 * hand parse first, then Qt's parses for milliseconds, a bare date and a bare time; fromSql and
 * the wall-clock readers fall back to the zero day. The writers also show an invalid date-time as
 * the zero day.
 */
#include "core/platform/DateTimeText.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
// The form the program writes, read without the cost of a format parse: a board reads two
// of them for every line.
bool digits(const QString& s, qsizetype from, qsizetype count, int& out) {
  out = 0;
  for (qsizetype i = from; i < from + count; ++i) {
    const char16_t c = s[i].unicode();
    if (c < u'0' || c > u'9') return false;
    out = out * 10 + (c - u'0');
  }
  return true;
}

QDateTime fastSql(const QString& s, Qt::TimeSpec zone) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  // Only the exact 19-character form with separators at fixed places passes, which also keeps
  // every digits index inside the string.
  if (s.size() != 19 || s[4] != QLatin1Char('-') || s[7] != QLatin1Char('-') ||
      s[10] != QLatin1Char(' ') || s[13] != QLatin1Char(':') || s[16] != QLatin1Char(':'))
    return {};
  if (!digits(s, 0, 4, y) || !digits(s, 5, 2, mo) || !digits(s, 8, 2, d) || !digits(s, 11, 2, h) ||
      !digits(s, 14, 2, mi) || !digits(s, 17, 2, sec))
    return {};
  const QDate date(y, mo, d);
  const QTime time(h, mi, sec);
  // The digits can still name an impossible value such as month 13, so validity is checked before
  // building.
  if (!date.isValid() || !time.isValid()) return {};
  return QDateTime(date, time, zone);
}
}  // namespace

namespace DateTimeText {
QDateTime zero() {
  // Made once: a local date-time costs a time-zone lookup.
  static const QDateTime day0(QDate(1899, 12, 30), QTime(0, 0));
  return day0;
}

QString toSql(const QDateTime& t) {
  const QDateTime v = t.isValid() ? t : zero();
  // Exactly midnight is written as the date alone, which readSql's bare-date branch reads back as
  // midnight.
  if (v.time() == QTime(0, 0)) return v.date().toString(QStringLiteral("yyyy-MM-dd"));
  return v.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime readSql(const QString& text) {
  const QString s = text.trimmed();
  QDateTime t = fastSql(s, Qt::LocalTime);
  if (t.isValid()) return t;
  t = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
  if (t.isValid()) return t;
  const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
  if (d.isValid()) return QDateTime(d, QTime(0, 0));
  const QTime tm = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
  // A bare time of day is placed on the zero day's date.
  if (tm.isValid()) return QDateTime(zero().date(), tm);
  return {};
}

QDateTime fromSql(const QString& text) {
  const QDateTime t = readSql(text);
  return t.isValid() ? t : zero();
}

QDateTime wallClock(const QDateTime& t) {
  // The same fields are relabelled as UTC, not converted: 09:00 local stays 09:00.
  return t.timeSpec() == Qt::UTC ? t : QDateTime(t.date(), t.time(), Qt::UTC);
}

QDateTime wallClockFromSql(const QString& text) {
  static const QDateTime day0(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
  // An empty text goes straight to day zero held as UTC, the value the fallback path would also
  // give.
  if (text.isEmpty()) return day0;
  const QDateTime t = fastSql(text, Qt::UTC);
  return t.isValid() ? t : wallClock(fromSql(text));
}

QString longTime(const QTime& t) {
  // The long format carries a time-zone name; a board shows local time only.
  QString fmt = QLocale().timeFormat(QLocale::LongFormat);
  // Removing 't' drops the time-zone field; trimming removes the blank it leaves at either end.
  fmt.remove(QLatin1Char('t'));
  return t.toString(fmt.trimmed());
}

QString shortTimeFormat() {
  QString fmt = QLocale().timeFormat(QLocale::ShortFormat);
  // Seconds and milliseconds go with the separator before them.
  fmt.remove(QRegularExpression(QStringLiteral("[^HhmAaPp]?(ss?|zzz|z)")));
  // For example, "HH:mm:ss" loses ":ss" and becomes "HH:mm".
  return fmt.trimmed();
}

QString toShortDisplay(const QDateTime& t) {
  const QDateTime v = t.isValid() ? t : zero();
  const QString date = QLocale().toString(v.date(), QLocale::ShortFormat);
  // Midnight shows the date alone, as toSql writes it.
  if (v.time() == QTime(0, 0)) return date;
  return date + QLatin1Char(' ') + v.time().toString(shortTimeFormat());
}

QString toDisplay(const QDateTime& t) {
  const QDateTime v = t.isValid() ? t : zero();
  const QString date = QLocale().toString(v.date(), QLocale::ShortFormat);
  if (v.time() == QTime(0, 0)) return date;
  return date + QLatin1Char(' ') + longTime(v.time());
}
}  // namespace DateTimeText
