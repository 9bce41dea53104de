/*
 * Sets the local user's own status from a request naming a state, an optional back time and a
 * note, checking in order before writing: the time, whether the database moved, write access, the
 * state and the user. Each refusal returns a false outcome with a translated message; success
 * writes one status through StatusWriter and reports the state and the back time.
 */
#include "core/board/OwnStatus.h"

#include <QCoreApplication>
#include <QStringList>

#include "core/board/StaffQueries.h"
#include "core/board/StateCatalogue.h"
#include "core/board/StatusWriter.h"
#include "core/data/MovedDatabase.h"
#include "core/sql/SqlDatabase.h"

namespace {
// The asked text matches a state by id when it parses as a number, or by its trimmed description
// ignoring case; the first matching state in catalogue order wins.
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
    // H:mm accepts "9:05" and "14:30"; a value such as "14.30" fails and is refused.
    const QTime at = QTime::fromString(request.back.trimmed(), QStringLiteral("H:mm"));
    if (!at.isValid())
      return {false,
              QCoreApplication::translate(
                  "OwnStatus", "'%1' is no time of day: give it as HH:MM, for example 14:30.")
                  .arg(request.back)};
    // The time is taken on today's date, so at 15:00 a back of "14:30" is refused rather than read
    // as tomorrow.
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
  // Without a back time the state's default minutes away count from now: 30 minutes at 09:10 gives
  // 09:40.
  if (!back.isValid()) back = now.addSecs(qint64{state->DefaultMinAway} * 60);
  StatusWriter(db).write(me->userId, state->StateID, now, back, state->Available, request.note);
  //: %1 is the state's name, %2 the time of day the user is due back.
  return {true, QCoreApplication::translate("OwnStatus", "Your status is %1, back %2.")
                    .arg(state->StateDescription, back.time().toString(QStringLiteral("HH:mm")))};
}
