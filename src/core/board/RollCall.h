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
};

// The people of one group. Group 0 stands for those who belong to no other group.
struct RollCallGroup {
  int groupId = 0;
  QString name;
  std::vector<RollCallPerson> people;  // by last and first name
};

// Everyone whose state is not an away state, each once, under their first group by name;
// those in no other group come last, under group 0's name.
struct RollCallList {
  QDateTime taken;
  std::vector<RollCallGroup> groups;
  int count() const;
};

// Reads the list in one read transaction. `taken` is the time the list says it was taken.
RollCallList ReadRollCall(SqlDatabase& db, const QDateTime& taken);

Q_DECLARE_METATYPE(RollCallList)
