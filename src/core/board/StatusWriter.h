#pragma once

#include <QDateTime>
#include <QString>

class SqlDatabase;
class SqlTransaction;

// The one writer of status changes: the user's row, its journal row and the trim of the
// journal, all in one transaction.
class StatusWriter {
 public:
  explicit StatusWriter(SqlDatabase& db) : m_db(db) {}
  void write(int userId, int stateId, const QDateTime& outTime, const QDateTime& inTime,
             bool available, const QString& note);
  // Appends a journal row and trims the journal to the newest ids it keeps.
  void appendJournal(int userId, int stateId, const QString& note);
  // The same as the last steps of `tx`, which it then commits. The journal's append lock is
  // held from the append to the commit, so nothing else runs in between.
  void appendJournalAndCommit(SqlTransaction& tx, int userId, int stateId, const QString& note);

 private:
  SqlDatabase& m_db;
};
