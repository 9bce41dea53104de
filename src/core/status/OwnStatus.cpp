#include "core/status/OwnStatus.h"

#include <QCoreApplication>
#include <QStringList>

#include "core/data/MovedDatabase.h"
#include "core/sql/SqlDatabase.h"
#include "core/staff/BackTime.h"
#include "core/staff/StaffQueries.h"
#include "core/staff/StateCatalogue.h"
#include "core/status/DueBack.h"
#include "core/status/StatusWriter.h"

namespace {
// The due-back time the status dialog would propose for the state: the person's lunch, the
// start of their next working day, or the state's own minutes away; none: back = out.
QDateTime ProposedBack(SqlDatabase& db, int userId, const TState& state, const QDateTime& now) {
  const auto row = StaffQueries(db).status(userId);
  const WorkPattern pattern = row ? row->workPattern() : WorkPattern{};
  const DueBackProposal p = ProposeDueBack(
      DueBackRules{state.DefaultMinAway, state.UseLunchTime, state.UseStartTime}, pattern, now);
  if (!p.date && !p.time) return now;
  return QDateTime(p.date.value_or(now.date()), p.time.value_or(now.time()));
}

const TState* findState(const StateCatalogue& states, const QString& asked) {
  const QString wanted = asked.trimmed();
  bool isNumber = false;
  const int id = wanted.toInt(&isNumber);
  for (const TState& s : states.states())
    if ((isNumber && s.StateID == id) ||
        s.StateDescription.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
      return &s;
  return nullptr;
}
}  // namespace

OwnStatusOutcome SetOwnStatus(SqlDatabase& db, const QString& logonName,
                              const OwnStatusRequest& request, const QDateTime& now) {
  QDateTime back;
  if (!request.back.isEmpty()) {
    const QTime at = QTime::fromString(request.back.trimmed(), QStringLiteral("H:mm"));
    if (!at.isValid())
      return {false,
              QCoreApplication::translate(
                  "OwnStatus", "'%1' is no time of day: give it as HH:MM, for example 14:30.")
                  .arg(request.back)};
    back = QDateTime(now.date(), at);
    if (back < now)
      return {false, QCoreApplication::translate("OwnStatus", "%1 has passed already today.")
                         .arg(request.back.trimmed())};
  }
  if (const QString movedTo = MovedTo(db); !movedTo.isEmpty())
    return {false, QCoreApplication::translate(
                       "OwnStatus",
                       "The office's board has moved to %1; this database is no longer written. "
                       "Start Pellora to switch to it.")
                       .arg(movedTo)};
  if (!db.engine().canWrite())
    //: %1 names the database, as "the shared file /srv/board.db".
    return {false, QCoreApplication::translate("OwnStatus",
                                               "The database %1 can be read but not written here.")
                       .arg(db.describe())};
  StateCatalogue states;
  states.load(db);
  const TState* state = findState(states, request.state);
  if (!state) {
    QStringList names;
    for (const TState& s : states.states()) names << s.StateDescription;
    return {false,
            QCoreApplication::translate("OwnStatus", "There is no state '%1'. The states are: %2.")
                .arg(request.state, names.join(QStringLiteral(", ")))};
  }
  const auto me = StaffQueries(db).localUser(logonName);
  if (!me)
    return {false,
            QCoreApplication::translate(
                "OwnStatus", "%1 is not registered on this board: start Pellora once to register.")
                .arg(logonName)};
  if (!back.isValid()) back = ProposedBack(db, me->userId, *state, now);
  StatusWriter(db).write(me->userId, state->StateID, now, back, state->Available, request.note);
  // Said as the board's Back column says it: the time today, the weekday and time this week.
  const BackText shown = DescribeBack(state->Away, LineTimes{now, back, state->Available}, now);
  if (shown.due.isEmpty())
    //: %1 is the state's name; the state has no due-back time.
    return {true, QCoreApplication::translate("OwnStatus", "Your status is %1.")
                      .arg(state->StateDescription)};
  //: %1 is the state's name, %2 when the user is due back: a time of day, or a weekday and
  //: time.
  return {true, QCoreApplication::translate("OwnStatus", "Your status is %1, back %2.")
                    .arg(state->StateDescription, shown.due)};
}
