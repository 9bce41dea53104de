#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

#include "core/staff/StaffQueries.h"

// When a line is due back, as a wall-clock value. Only an away state has one, and only a
// real one: the zero date or a time not after the time out means no time was given. The
// times may be local or wall-clock values.
std::optional<QDateTime> DueBackOf(bool away, const LineTimes& times);

// Overdue at `now`: due back, and that time has passed.
bool IsOverdue(bool away, const LineTimes& times, const QDateTime& now);

// What the Back column shows at `now`: the time alone for today, the weekday and time
// within the next 7 days, the date beyond; "overdue 25 min" once the time has passed.
struct BackText {
  QString text;
  bool overdue = false;
  QString due;  // when due back, as shown before it passed; empty without a time
  QString by;   // how long overdue: "25 min"; empty when not
};
BackText DescribeBack(bool away, const LineTimes& times, const QDateTime& now,
                      const QLocale& locale = QLocale());

// The locale's short time format without seconds.
QString HoursAndMinutes(const QLocale& locale);

// "overdue 25 min", "overdue 2 h 5 min", "overdue 3 d"; at least a minute.
QString OverdueText(qint64 seconds);
// The amount alone: "25 min", "2 h 5 min", "3 d".
QString OverdueAmount(qint64 seconds);
