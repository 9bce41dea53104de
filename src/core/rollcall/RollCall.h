#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <vector>

class SqlDatabase;

// One person on a roll call.
struct RollCallPerson {
  int userId = 0;
  QString name;  // "Last, First"
  QString state;
  QString phone;
  QString mobile;               // the number a warden calls
  QDateTime since;              // when the status was set; invalid when the row does not say
  bool olderThanToday = false;  // set before the day of the roll call: the least certain
};

// The people of one group. Group 0 stands for those who belong to no other group.
struct RollCallGroup {
  int groupId = 0;
  QString name;
  std::vector<RollCallPerson> people;  // by last and first name
};

// Everyone who may be on the premises (every state but those chosen as off site), each
// once, under their first group by name; those in no other group come last, under group
// 0's name.
struct RollCallList {
  QDateTime taken;
  std::vector<RollCallGroup> groups;
  int count() const;
};

// When the person's status was set, as the list and the sheet show it: the time alone for
// the day of the roll call, else the date too, marked as not today.
QString RollCallSinceText(const RollCallPerson& person);

// Reads the list in one read transaction. `taken` is the time the list says it was taken.
RollCallList ReadRollCall(SqlDatabase& db, const QDateTime& taken);

Q_DECLARE_METATYPE(RollCallList)
