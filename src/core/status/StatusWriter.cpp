#include "core/status/StatusWriter.h"

#include "core/journal/StatusJournal.h"
#include "core/platform/AppError.h"
#include "core/platform/DateTimeText.h"
#include "core/sql/Dialect.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlQuery.h"
#include "core/sql/SqlText.h"
#include "core/sql/SqlTransaction.h"

qint64 StatusWriter::write(int userId, int stateId, const QDateTime& outTime,
                           const QDateTime& inTime, bool available, const QString& note) {
  // The row, its journal entry and the trim stand or fall together, so no client sees a
  // status that the journal never tells of.
  SqlTransaction tx(m_db);
  m_db.execScript(QStringLiteral("UPDATE Users SET Status = ") + QString::number(stateId) +
                  QStringLiteral(",") + QStringLiteral("Available = ") +
                  Dialect::storedBoolean(m_db, available) + QStringLiteral(",") +
                  QStringLiteral("OutTime = '") + DateTimeText::toSql(outTime) +
                  QStringLiteral("',") + QStringLiteral("InTime = '") +
                  DateTimeText::toSql(inTime) + QStringLiteral("',") + QStringLiteral("Note = '") +
                  QuoteText(note) + QStringLiteral("'") + QStringLiteral(" WHERE UserID = ") +
                  QString::number(userId) + QStringLiteral(";"));
  appendJournalAndCommit(tx, userId, stateId, note);
  // Asked after the commit, so no lock waits on it. The change has landed whatever the
  // answer: a failure here must not make it look lost.
  try {
    return m_db.engine().lastInsertId();
  } catch (const AppError&) {
    return 0;
  }
}

StatusWriter::Kept StatusWriter::checkKept(const StatusChange& change) {
  const QString user = QString::number(change.userId);
  SqlQuery row(m_db);
  row.setText(QStringLiteral("SELECT Status, OutTime, Note FROM Users WHERE UserID = ") + user +
              QStringLiteral(";"));
  row.open();
  if (row.eof()) return Kept::Send;  // the write itself finds nobody and changes nothing
  if (row.field(0).asInteger() == change.stateId &&
      DateTimeText::toSql(row.field(1).asDateTime()) == DateTimeText::toSql(change.outTime) &&
      row.field(2).asString() == change.note)
    return Kept::Landed;
  SqlQuery journal(m_db);
  journal.setText(
      QStringLiteral("SELECT MIN(DeltaID), (SELECT MAX(DeltaID) FROM StateDelta WHERE UserID = ") +
      user + QStringLiteral(") FROM StateDelta;"));
  journal.open();
  const qint64 oldest = journal.eof() ? 0 : journal.field(0).asInt64();
  const qint64 newestOfUser = journal.eof() ? 0 : journal.field(1).asInt64();
  if (newestOfUser > change.journalSeen) return Kept::ChangedElsewhere;
  // The trim took rows the board never read: the row's own time tells.
  if (oldest > change.journalSeen + 1 && change.madeAt.isValid() &&
      row.field(1).asDateTime() > change.madeAt)
    return Kept::ChangedElsewhere;
  return Kept::Send;
}

void StatusWriter::appendJournal(int userId, int stateId, const QString& note) {
  SqlTransaction tx(m_db);
  appendJournalAndCommit(tx, userId, stateId, note);
}

void StatusWriter::appendJournalAndCommit(SqlTransaction& tx, int userId, int stateId,
                                          const QString& note) {
  StatusJournal(m_db).appendAndCommit(tx, userId, stateId, note);
}
