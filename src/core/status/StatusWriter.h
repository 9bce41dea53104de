#pragma once

#include <QDateTime>
#include <QString>

#include "core/status/StatusChange.h"

class SqlDatabase;
class SqlTransaction;

// The one writer of status changes: the user's row, its journal row and the trim of the
// journal, all in one transaction.
class StatusWriter {
 public:
  explicit StatusWriter(SqlDatabase& db) : m_db(db) {}
  // The id of the journal row it wrote; 0 when the database would not say.
  qint64 write(int userId, int stateId, const QDateTime& outTime, const QDateTime& inTime,
               bool available, const QString& note);
  // Appends a journal row and trims the journal to the newest ids it keeps.
  void appendJournal(int userId, int stateId, const QString& note);
  // The same as the last steps of `tx`, which it then commits.
  void appendJournalAndCommit(SqlTransaction& tx, int userId, int stateId, const QString& note);

  // A change kept from an earlier run, before it is sent: whether it landed already (the
  // program ended before it heard so), or the user's status was changed elsewhere since
  // the change was made, going by the journal, or by the row's time where the journal no
  // longer reaches back that far.
  enum class Kept { Send, Landed, ChangedElsewhere };
  Kept checkKept(const StatusChange& change);

 private:
  SqlDatabase& m_db;
};
