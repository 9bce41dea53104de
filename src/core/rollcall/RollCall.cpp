#include "core/rollcall/RollCall.h"

#include <QCoreApplication>
#include <QHash>
#include <map>

#include "core/groups/GroupStore.h"
#include "core/platform/DateTimeText.h"
#include "core/rollcall/OffSiteStates.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlReadTransaction.h"
#include "core/staff/StaffQueries.h"
#include "core/staff/StateCatalogue.h"

int RollCallList::count() const {
  int n = 0;
  for (const RollCallGroup& g : groups) n += static_cast<int>(g.people.size());
  return n;
}

QString RollCallSinceText(const RollCallPerson& person) {
  //: In the Since column: the row does not say when the status was set.
  if (!person.since.isValid()) return QCoreApplication::translate("RollCall", "not known");
  if (!person.olderThanToday) return person.since.time().toString(DateTimeText::shortTimeFormat());
  //: In the Since column: %1 is the date and time the status was set, before today.
  return QCoreApplication::translate("RollCall", "%1 (not today)")
      .arg(DateTimeText::toShortDisplay(person.since));
}

RollCallList ReadRollCall(SqlDatabase& db, const QDateTime& taken) {
  SqlReadTransaction snapshot(db);
  StateCatalogue states;
  states.load(db);
  const std::set<int> offSite = OffSiteStates(db).read(states);
  GroupStore groupStore(db);
  QHash<int, Group> firstGroup;
  for (const auto& [user, group] : groupStore.firstGroups()) firstGroup.insert(user, group);
  //: The heading of those in no other group, when the database gives group 0 no name.
  QString everyone = QCoreApplication::translate("RollCall", "Everyone");
  for (const Group& g : groupStore.all())
    if (g.id == 0 && !g.name.isEmpty()) everyone = g.name;

  // Groups by name, then id; group 0 last.
  std::map<std::pair<QString, int>, RollCallGroup> named;
  RollCallGroup rest{0, everyone, {}};
  for (const StaffLine& line : StaffQueries(db).everyone()) {
    // An unknown state may be anything: such a person stays on the list.
    if (offSite.count(line.status) != 0) continue;
    const StateText state = states.text(line.status);
    const QString name = line.firstName.isEmpty() ? line.lastName
                         : line.lastName.isEmpty()
                             ? line.firstName
                             : line.lastName + QStringLiteral(", ") + line.firstName;
    // A row that never had a status set holds the zero date: it tells no time.
    const QDateTime since =
        line.times.outTime.isValid() && line.times.outTime.date() > DateTimeText::zero().date()
            ? line.times.outTime
            : QDateTime();
    RollCallPerson person{line.userId,
                          name,
                          state.text,
                          line.phone,
                          line.mobile,
                          since,
                          !since.isValid() || since.date() < taken.date()};
    const auto it = firstGroup.constFind(line.userId);
    if (it == firstGroup.constEnd()) {
      rest.people.push_back(std::move(person));
      continue;
    }
    RollCallGroup& g = named[{it->name.toCaseFolded(), it->id}];
    g.groupId = it->id;
    g.name = it->name;
    g.people.push_back(std::move(person));
  }
  RollCallList list{taken, {}};
  for (auto& [key, group] : named) list.groups.push_back(std::move(group));
  if (!rest.people.empty()) list.groups.push_back(std::move(rest));
  return list;
}
