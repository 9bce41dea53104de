#include "core/staff/BackTime.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <optional>
#include <utility>

#include "core/platform/DateTimeText.h"

using DateTimeText::wallClock;

std::optional<QDateTime> DueBackOf(bool away, const LineTimes& times) {
  if (!away || !times.inTime.isValid()) return std::nullopt;
  const QDateTime in = wallClock(times.inTime);
  if (in.date() <= DateTimeText::zero().date()) return std::nullopt;
  if (times.outTime.isValid() && in <= wallClock(times.outTime)) return std::nullopt;
  return in;
}

bool IsOverdue(bool away, const LineTimes& times, const QDateTime& now) {
  const auto due = DueBackOf(away, times);
  return due && wallClock(now) > *due;
}

QString HoursAndMinutes(const QLocale& locale) {
  // Every line of a board asks with the same locale: the last answer is kept, per thread
  // since boards are read on worker threads too.
  thread_local std::optional<std::pair<QLocale, QString>> last;
  if (last && last->first == locale) return last->second;
  // Some short formats carry seconds, which a due-back time never needs.
  static const QRegularExpression seconds(QStringLiteral("[:.]s+"));
  QString format = locale.timeFormat(QLocale::ShortFormat);
  format.remove(seconds);
  last.emplace(locale, format);
  return format;
}

namespace {
// A due-back time of day as the locale shows it. A board asks for the same few hundred
// times line after line: the texts are kept per minute of the day, per thread, while the
// locale stays (unless its format shows more than minutes).
QString TimeOfDayText(const QTime& time, const QLocale& locale) {
  struct Kept {
    QLocale locale;
    QString format;
    bool byMinute;
    QHash<int, QString> texts;
  };
  thread_local std::optional<Kept> kept;
  if (!kept || kept->locale != locale) {
    const QString format = HoursAndMinutes(locale);
    kept.emplace(Kept{locale,
                      format,
                      !format.contains(QLatin1Char('s')) && !format.contains(QLatin1Char('z')),
                      {}});
  }
  if (!kept->byMinute) return time.toString(kept->format);
  const int minute = time.hour() * 60 + time.minute();
  if (const auto it = kept->texts.constFind(minute); it != kept->texts.cend()) return *it;
  return *kept->texts.insert(minute, time.toString(kept->format));
}
QString overdueBy(const QString& amount) {
  //: In the Back column: %1 says how long past the due-back time, e.g. "25 min".
  return QCoreApplication::translate("BackTime", "overdue %1").arg(amount);
}
}  // namespace

QString OverdueAmount(qint64 seconds) {
  const int minutes = static_cast<int>(std::max<qint64>(1, seconds / 60));
  if (minutes < 60)
    //: How long past the due-back time: so many minutes.
    return QCoreApplication::translate("BackTime", "%n min", nullptr, minutes);
  if (minutes < 24 * 60) {
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    if (rest == 0)
      //: How long past the due-back time: so many hours.
      return QCoreApplication::translate("BackTime", "%n h", nullptr, hours);
    //: How long past the due-back time: %1 hours and %n minutes.
    return QCoreApplication::translate("BackTime", "%1 h %n min", nullptr, rest)
        .arg(QString::number(hours));
  }
  const int days = minutes / (24 * 60);
  //: How long past the due-back time: so many days.
  return QCoreApplication::translate("BackTime", "%n d", nullptr, days);
}

QString OverdueText(qint64 seconds) {
  return overdueBy(OverdueAmount(seconds));
}

BackText DescribeBack(bool away, const LineTimes& times, const QDateTime& now,
                      const QLocale& locale) {
  const auto due = DueBackOf(away, times);
  if (!due) return {};
  const QDateTime wallNow = wallClock(now);
  const QString time = TimeOfDayText(due->time(), locale);
  const qint64 days = now.date().daysTo(due->date());
  QString shown;
  if (days == 0)
    shown = time;
  else if (days > 0 && days < 7)
    shown = locale.dayName(due->date().dayOfWeek(), QLocale::ShortFormat) + QLatin1Char(' ') + time;
  else if (days > 0)
    shown = locale.toString(due->date(), QLocale::ShortFormat);
  else  // an earlier day, overdue: when exactly
    shown = locale.toString(due->date(), QLocale::ShortFormat) + QLatin1Char(' ') + time;
  if (wallNow > *due) {
    const QString by = OverdueAmount(due->secsTo(wallNow));
    return {overdueBy(by), true, shown, by};
  }
  return {shown, false, shown, QString()};
}
