#include "core/platform/DateTimeText.h"

#include <QLocale>

namespace DateTimeText {
QDateTime zero() {
  return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QString toSql(const QDateTime& t) {
  const QDateTime v = t.isValid() ? t : zero();
  if (v.time() == QTime(0, 0)) return v.date().toString(QStringLiteral("yyyy-MM-dd"));
  return v.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime fromSql(const QString& text) {
  const QString s = text.trimmed();
  if (s.isEmpty()) return zero();
  QDateTime t = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (t.isValid()) return t;
  t = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
  if (t.isValid()) return t;
  const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
  if (d.isValid()) return QDateTime(d, QTime(0, 0));
  const QTime tm = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
  if (tm.isValid()) return QDateTime(zero().date(), tm);
  return zero();
}

QString longTime(const QTime& t) {
  // The long format carries a time-zone name; a board shows local time only.
  QString fmt = QLocale().timeFormat(QLocale::LongFormat);
  fmt.remove(QLatin1Char('t'));
  return t.toString(fmt.trimmed());
}

QString toDisplay(const QDateTime& t) {
  const QDateTime v = t.isValid() ? t : zero();
  const QString date = QLocale().toString(v.date(), QLocale::ShortFormat);
  if (v.time() == QTime(0, 0)) return date;
  return date + QLatin1Char(' ') + longTime(v.time());
}
}  // namespace DateTimeText
