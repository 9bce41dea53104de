#include "core/board/BoardReader.h"

#include <algorithm>
#include <set>

#include "core/board/ForeignCode.h"
#include "core/board/QueryHelpers.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlQuery.h"
#include "core/sql/SqlReadTransaction.h"

namespace {
std::vector<int> membersOf(SqlDatabase& db, int group, const std::vector<JournalRow>& rows) {
  std::set<int> users;
  for (const JournalRow& r : rows) users.insert(r.userId);
  if (users.empty()) return {};
  SqlQuery q(db);
  q.setText(QStringLiteral("SELECT DISTINCT UserID FROM GroupMembers WHERE GroupID = ") +
            QString::number(group) + QStringLiteral(" AND UserID IN (") + IdList(users) +
            QStringLiteral(");"));
  q.open();
  std::vector<int> out;
  for (; !q.eof(); q.next()) out.push_back(q.field(0).asInteger());
  return out;
}

}  // namespace

GroupsSignature SignatureOf(const std::vector<Group>& groups) {
  GroupsSignature s;
  s.count = static_cast<qint64>(groups.size());
  for (const Group& g : groups) s.maxId = std::max<qint64>(s.maxId, g.id);
  return s;
}

BoardSnapshot ReadBoard(SqlDatabase& db, const BoardRequest& request) {
  SqlReadTransaction snapshot(db);
  StatusJournal journal(db);
  StaffQueries staff(db);
  BoardSnapshot s;
  s.newest = journal.newestId();
  s.file = db.openFile();
  s.foreignCode = ForeignCode(db);
  const bool sameFile = !request.boardFile || request.boardFile == s.file;
  s.full = request.full || !sameFile ||
           !CanUseJournal(request.lastDeltaId, s.newest, journal.oldestId());
  if (!s.full) {
    try {
      s.rows = journal.rowsAfter(request.lastDeltaId);
      s.rowUsersInGroup = membersOf(db, request.displayGroup, s.rows);
      s.rowTimes = staff.timesOf(s.rowUsersInGroup);
    } catch (const std::exception&) {
      // A journal that cannot be read is replaced by the listing, without a message.
      s.rows.clear();
      s.rowUsersInGroup.clear();
      s.rowTimes.clear();
      s.full = true;
    }
  }
  if (s.full) s.lines = staff.listing(request.displayGroup);
  s.localState = staff.userState(request.localUserId);
  s.localName = staff.fullName(request.localUserId);
  s.watchedAsked = request.watched;
  s.watchedRows = staff.lines(request.watched);
  s.groups = GroupStore(db).byName();
  if (request.withStates) {
    s.states.emplace();
    s.states->load(db);
  }
  return s;
}
