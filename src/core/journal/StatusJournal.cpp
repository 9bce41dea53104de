/*
 * Reads and appends the StateDelta change journal through one SqlDatabase. Readers ask for the
 * newest or oldest id, every id, or every row after a position, and CanUseJournal decides from
 * newest and oldest whether those rows can bring a board up to date. appendAndCommit adds a row as
 * the last step of a caller's transaction and, unless the engine trims by itself, deletes old rows
 * in the same commit.
 */
#include "core/journal/StatusJournal.h"

#include "core/platform/AppError.h"
#include "core/platform/TextLines.h"
#include "core/sql/QueryHelpers.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlQuery.h"
#include "core/sql/SqlText.h"
#include "core/sql/SqlTransaction.h"

// Widening to 64 bits keeps the comparisons exact for unsigned ids past the int32 range and for a
// negative position. With position 40 and newest 60, oldest 41 gives true, while oldest 45 gives
// false because rows 41 to 44 are gone.
bool CanUseJournal(std::int32_t lastDeltaId, std::uint32_t newest, std::uint32_t oldest) {
  const std::int64_t last = lastDeltaId;
  if (std::int64_t{newest} < last) return false;
  // Newest equal to the position means there is nothing new to read, whatever was trimmed.
  if (std::int64_t{newest} == last) return true;
  return oldest != 0 && std::int64_t{oldest} <= last + 1;
}

QString NoteOnOneLine(const QString& note) {
  if (!note.contains(QLatin1Char('\r'))) return note;  // most notes: no copy
  QString s = note;
  s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  return s;
}

quint32 StatusJournal::newestId() {
  // The context text is attached to any error raised inside the read.
  return withContext(QStringLiteral("TfrmMain.GetDelta>"), [this]() -> quint32 {
    SqlQuery q(m_db);
    q.setText(QStringLiteral("SELECT DeltaID FROM StateDelta ORDER BY DeltaID DESC LIMIT 1;"));
    OpenQuery(q);
    // An empty journal gives no row, reported as 0.
    if (q.recordCount() == 0) return 0;
    return static_cast<quint32>(q.field(QStringLiteral("DeltaID")).asInt64());
  });
}

quint32 StatusJournal::oldestId() {
  SqlQuery q(m_db);
  q.setText(QStringLiteral("SELECT MIN(DeltaID) FROM StateDelta;"));
  OpenQuery(q);
  return static_cast<quint32>(q.field(0).asInt64());
}

std::vector<qint32> StatusJournal::ids() {
  SqlQuery q(m_db);
  q.setText(QStringLiteral("SELECT DeltaID FROM StateDelta ORDER BY DeltaID;"));
  OpenQuery(q);
  std::vector<qint32> ids;
  ids.reserve(q.recordCount());
  for (; !q.eof(); q.next()) ids.push_back(q.field(0).asInteger());
  return ids;
}

std::vector<JournalRow> StatusJournal::rowsAfter(qint32 lastDeltaId) {
  SqlQuery q(m_db);
  // Rows come back oldest first so a board applies them in order; each note passes through
  // ShownValue before it is kept.
  q.add(QStringLiteral("SELECT * FROM StateDelta WHERE DeltaID > ") + QString::number(lastDeltaId) +
        QStringLiteral(" ORDER BY DeltaID;"));
  OpenQuery(q);
  std::vector<JournalRow> rows;
  rows.reserve(q.recordCount());
  for (; !q.eof(); q.next())
    rows.push_back({q.field(QStringLiteral("UserID")).asInteger(),
                    q.field(QStringLiteral("StateID")).asInteger(),
                    ShownValue(q.field(QStringLiteral("Note")).asString()),
                    q.field(QStringLiteral("DeltaID")).asInteger()});
  return rows;
}

void StatusJournal::appendAndCommit(SqlTransaction& tx, int userId, int stateId,
                                    const QString& note) {
  withContext(QStringLiteral("TfrmMain.SetDelta>"), [&] {
    // The trim reads the newest id in the same step, so the append lock is not held across
    // a reply to the client.
    const QString append = QStringLiteral("INSERT INTO StateDelta (UserID,StateID,Note) VALUES(") +
                           QString::number(userId) + QStringLiteral(",") +
                           QString::number(stateId) + QStringLiteral(",'") + QuoteText(note) +
                           QStringLiteral("');");
    // An engine that trims by itself gets only the insert.
    if (m_db.engine().trimsJournal()) {
      tx.commitAfter(append);
      return;
    }
    // Rows more than kJournalKeep below the newest are deleted: with newest 120, ids below 70 go
    // and ids 70 to 120 stay.
    tx.commitAfter(append +
                   QStringLiteral("DELETE FROM StateDelta WHERE DeltaID < (SELECT "
                                  "MAX(DeltaID) FROM StateDelta) - ") +
                   QString::number(kJournalKeep) + QStringLiteral(";"));
  });
}
