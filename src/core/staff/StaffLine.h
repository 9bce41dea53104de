#pragma once

#include <QDateTime>
#include <QString>

// A line of the board as the database holds it: what the listing reads, the order sorts and
// the model shows. Plain data, below the statements that read it and the order that sorts it.

// When a staff member went out, is due back, and whether they may be contacted, as their
// last status write stored it. The times are wall-clock values (DateTimeText::wallClock).
struct LineTimes {
  QDateTime outTime;
  QDateTime inTime;
  bool available = true;  // a row that never had it set counts as available
};

// One line of the board as the listing reads it.
struct StaffLine {
  int userId = 0;
  QString lastName;
  QString firstName;
  int status = 0;
  QString note;
  QString phone;
  QString mobile;
  LineTimes times;
};
