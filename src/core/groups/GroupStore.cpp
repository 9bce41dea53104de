/*
 * Reads and changes the Groups and GroupMembers tables on a shared SqlDatabase connection. Each
 * read runs one query and copies its rows into plain vectors; each write is a single script, with
 * deletions handed to server-side functions so a group or a user's memberships go in one step.
 * setMemberships re-adds group 0 whenever the caller leaves it out.
 */
#include "core/groups/GroupStore.h"

#include <algorithm>

#include "core/sql/QueryHelpers.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlQuery.h"
#include "core/sql/SqlText.h"

namespace {
// Walks the query from its current row to the end, reading GroupID and GroupName from each row.
std::vector<Group> readGroups(SqlQuery& q) {
  std::vector<Group> out;
  for (; !q.eof(); q.next())
    out.push_back({q.field(QStringLiteral("GroupID")).asInteger(),
                   q.field(QStringLiteral("GroupName")).asString()});
  return out;
}
}  // namespace

std::vector<Group> GroupStore::byName() {
  SqlQuery q(m_db);
  // Asking for kMaxListed + 1 rows lets the caller tell a full list from a cut one: 201 rows back
  // means there are more than 200.
  SelectSQL(q, QStringLiteral("SELECT GroupID, GroupName FROM Groups ORDER BY GroupName LIMIT ") +
                   QString::number(kMaxListed + 1) + QStringLiteral(";"));
  return readGroups(q);
}

std::vector<Group> GroupStore::all() {
  SqlQuery q(m_db);
  SelectSQL(q, QStringLiteral("SELECT * FROM Groups;"));
  return readGroups(q);
}

std::vector<int> GroupStore::membershipsOf(int userId) {
  SqlQuery q(m_db);
  SelectSQL(q, QStringLiteral("SELECT * FROM GroupMembers WHERE UserID = ") +
                   QString::number(userId) + QStringLiteral(";"));
  std::vector<int> out;
  for (; !q.eof(); q.next()) out.push_back(q.field(QStringLiteral("GroupID")).asInteger());
  return out;
}

// The query sorts by user so each user's rows arrive together; the loop keeps one entry per user
// and replaces it whenever a later row sorts before it.
std::vector<std::pair<int, Group>> GroupStore::firstGroups() {
  SqlQuery q(m_db);
  SelectSQL(q, QStringLiteral(
                   "SELECT GroupMembers.UserID, Groups.GroupID, Groups.GroupName FROM GroupMembers "
                   "JOIN Groups ON (GroupMembers.GroupID = Groups.GroupID) "
                   "WHERE Groups.GroupID <> 0 ORDER BY GroupMembers.UserID;"));
  // By name in any letter case, as people read it; the engines' own orders differ there.
  auto before = [](const Group& a, const Group& b) {
    const int c = a.name.compare(b.name, Qt::CaseInsensitive);
    // Names that differ only in case fall back to the lower id, e.g. "staff" with id 7 before
    // "Staff" with id 9.
    return c != 0 ? c < 0 : a.id < b.id;
  };
  std::vector<std::pair<int, Group>> out;
  for (; !q.eof(); q.next()) {
    const int user = q.field(QStringLiteral("UserID")).asInteger();
    const Group g{q.field(QStringLiteral("GroupID")).asInteger(),
                  q.field(QStringLiteral("GroupName")).asString()};
    // Comparing with the last entry alone works because rows for one user are adjacent.
    if (!out.empty() && out.back().first == user) {
      if (before(g, out.back().second)) out.back().second = g;
    } else {
      out.emplace_back(user, g);
    }
  }
  return out;
}

bool GroupStore::exists(const QString& name) {
  SqlQuery q(m_db);
  q.setText(QStringLiteral("SELECT * FROM Groups WHERE GroupName = '") + QuoteText(name) +
            QStringLiteral("';"));
  q.open();
  // Any matching row counts, so a name held by several groups also gives true.
  return q.recordCount() >= 1;
}

void GroupStore::add(const QString& name) {
  // No check for an existing name is made here; exists answers that.
  m_db.execScript(QStringLiteral("INSERT INTO Groups (GroupName) VALUES('") + QuoteText(name) +
                  QStringLiteral("');"));
}

void GroupStore::remove(int groupId) {
  const QString id = QString::number(groupId);
  // The group and its memberships go together.
  m_db.execScript(QStringLiteral("SELECT pellora_delete_group(") + id + QStringLiteral(");"));
}

void GroupStore::setMemberships(int userId, const std::vector<int>& groupIds) {
  const QString id = QString::number(userId);
  // Group 0 is everyone's for good: no store takes a user off every board.
  std::vector<int> kept = groupIds;
  // Group 0 goes first when missing and stays where it was when the caller included it; other
  // duplicate ids are passed through as given.
  if (std::find(kept.begin(), kept.end(), 0) == kept.end()) kept.insert(kept.begin(), 0);
  // The script clears the user's memberships through the server function, then inserts one row per
  // kept group; user 5 with {3} gets inserts for groups 0 and 3.
  QString script = QStringLiteral("SELECT pellora_leave_groups(") + id + QStringLiteral(");");
  for (int groupId : kept)
    script += QStringLiteral("\r\nINSERT INTO GroupMembers (GroupID, UserID) VALUES(") +
              QString::number(groupId) + QStringLiteral(",") + id + QStringLiteral(");");
  // One transaction: memberships are never left deleted without the new ones.
  m_db.execScript(script);
}
