#include "core/board/BoardReader.h"

#include <algorithm>
#include <set>

#include "core/board/ForeignCode.h"
#include "core/data/MovedDatabase.h"
#include "core/platform/AppError.h"
#include "core/sql/QueryHelpers.h"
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

// Whether the journal brings the board up to date. While writers run, the rows missing just
// above the position may be ones still to commit rather than trimmed: ids among the newest
// were never trimmed.
bool journalServes(SqlDatabase& db, const JournalPosition& from, quint32 newest,
                   StatusJournal& journal) {
  if (CanUseJournal(from.settled, newest, journal.oldestId())) return true;
  const qint64 last = from.settled;
  if (static_cast<qint64>(newest) < last || last + 1 < static_cast<qint64>(newest) - kJournalKeep)
    return false;
  const SqlEngine::WriterMarks marks = db.engine().writerMarks();
  return marks.finishedBelow < marks.mark;
}

JournalPosition advanceOver(SqlDatabase& db, const JournalPosition& from,
                            const std::vector<qint32>& ids) {
  const bool needed = NeedsWriterMarks(from, ids);
  return Advance(from, ids, needed ? db.engine().writerMarks() : SqlEngine::WriterMarks{});
}

JournalPosition positionAfter(SqlDatabase& db, const JournalPosition& from,
                              const std::vector<JournalRow>& rows) {
  std::vector<qint32> ids;
  ids.reserve(rows.size());
  for (const JournalRow& r : rows) ids.push_back(r.id);
  return advanceOver(db, from, ids);
}

// The listing shows every row committed; a row still to commit must be read when it does.
JournalPosition positionAfterListing(SqlDatabase& db, StatusJournal& journal,
                                     const JournalPosition& from, quint32 newest) {
  try {
    return AfterListing(from, static_cast<qint32>(newest), journal.ids(),
                        db.engine().writerMarks());
  } catch (const std::exception&) {
    // A journal that cannot be read leaves the next refresh to read the listing again.
    return {static_cast<qint32>(newest), 0, 0};
  }
}

}  // namespace

GroupsSignature SignatureOf(const std::vector<Group>& groups) {
  GroupsSignature s;
  s.count = static_cast<qint64>(groups.size());
  for (const Group& g : groups) s.maxId = std::max<qint64>(s.maxId, g.id);
  return s;
}

BoardSnapshot ReadBoard(SqlDatabase& db, const BoardRequest& asked) {
  SqlReadTransaction snapshot(db);
  StatusJournal journal(db);
  StaffQueries staff(db);
  BoardSnapshot s;
  BoardRequest request = asked;
  if (!asked.logonName.isEmpty()) {
    s.localUser = staff.localUser(asked.logonName);
    if (s.localUser) {
      request.localUserId = s.localUser->userId;
      request.displayGroup = s.localUser->displayGroup;
    }
  }
  if (asked.withWriteAccess) s.canWrite = db.engine().canWrite();
  s.newest = journal.newestId();
  s.file = db.openFile();
  s.foreignCode = ForeignCode(db);
  s.movedTo = MovedTo(db);
  const bool sameFile = !request.boardFile || request.boardFile == s.file;
  s.full = request.full || !sameFile || !journalServes(db, request.journal, s.newest, journal);
  if (!s.full) {
    try {
      s.rows = journal.rowsAfter(request.journal.settled);
      s.position = positionAfter(db, request.journal, s.rows);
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
  if (s.full) {
    s.lines = staff.listing(request.displayGroup);
    s.position =
        positionAfterListing(db, journal, sameFile ? request.journal : JournalPosition{}, s.newest);
  }
  s.localState = staff.userState(request.localUserId);
  s.localName = staff.fullName(request.localUserId);
  s.watchedAsked = request.watched;
  s.watchedRows = staff.lines(request.watched);
  s.groups = GroupStore(db).byName();
  if (request.withInbox && request.localUserId != 0) {
    // The board stands without them: whoever needs them reads them again and is told.
    try {
      s.inbox = MessageStore(db).inbox(request.localUserId);
    } catch (const AppError&) {
    }
  }
  if (request.withStates) {
    s.states.emplace();
    s.states->load(db);
  }
  return s;
}
