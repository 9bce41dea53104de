#pragma once

#include <QDateTime>
#include <QString>

class SqlDatabase;
class StatusJournal;

// The one writer of status changes: the user's row, its journal row and the trim of the
// journal, all in one transaction.
class StatusWriter {
 public:
  StatusWriter(SqlDatabase& db, StatusJournal& journal) : m_db(db), m_journal(journal) {}
  void write(int userId, int stateId, const QDateTime& outTime, const QDateTime& inTime,
             bool available, const QString& note);
  // Appends a journal row and trims the journal to the newest ids it keeps.
  void appendJournal(int userId, int stateId, const QString& note);

 private:
  SqlDatabase& m_db;
  StatusJournal& m_journal;
};
