/*
 * Stores one status change: write updates the user's Status, Available, OutTime, InTime and Note
 * in Users, then appendJournal adds a StateDelta row and trims old ones, all inside the
 * transaction that write commits at its end.
 */
#include "core/board/StatusWriter.h"

#include "core/board/StatusJournal.h"
#include "core/platform/AppError.h"
#include "core/platform/DateTimeText.h"
#include "core/sql/Dialect.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlText.h"
#include "core/sql/SqlTransaction.h"

void StatusWriter::write(int userId, int stateId, const QDateTime& outTime, const QDateTime& inTime,
                         bool available, const QString& note) {
  // The row, its journal entry and the trim stand or fall together, so no client sees a
  // status that the journal never tells of.
  SqlTransaction tx(m_db);
  // Available is written in the dialect's stored boolean form, and the note goes through QuoteText
  // inside quotes.
  m_db.execScript(QStringLiteral("UPDATE Users SET Status = ") + QString::number(stateId) +
                  QStringLiteral(",") + QStringLiteral("Available = ") +
                  Dialect::storedBoolean(m_db, available) + QStringLiteral(",") +
                  QStringLiteral("OutTime = '") + DateTimeText::toSql(outTime) +
                  QStringLiteral("',") + QStringLiteral("InTime = '") +
                  DateTimeText::toSql(inTime) + QStringLiteral("',") + QStringLiteral("Note = '") +
                  QuoteText(note) + QStringLiteral("'") + QStringLiteral(" WHERE UserID = ") +
                  QString::number(userId) + QStringLiteral(";"));
  appendJournal(userId, stateId, note);
  tx.commit();
}

void StatusWriter::appendJournal(int userId, int stateId, const QString& note) {
  withContext(QStringLiteral("TfrmMain.SetDelta>"), [&] {
    SqlTransaction tx(m_db);
    m_db.execScript(QStringLiteral("INSERT INTO StateDelta (UserID,StateID,Note) VALUES(") +
                    QString::number(userId) + QStringLiteral(",") + QString::number(stateId) +
                    QStringLiteral(",'") + QuoteText(note) + QStringLiteral("');"));
    // Rows more than kJournalKeep below the newest id are deleted: with newest at kJournalKeep +
    // 5, every DeltaID below 5 goes. Checking newest first keeps the unsigned subtraction from
    // wrapping.
    const quint32 newest = m_journal.newestId();
    if (newest > kJournalKeep)
      m_db.execScript(QStringLiteral("DELETE FROM StateDelta WHERE DeltaID < ") +
                      QString::number(newest - kJournalKeep) + QStringLiteral(";"));
    tx.commit();
  });
}
