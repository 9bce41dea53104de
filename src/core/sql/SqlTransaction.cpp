/*
 * Begins a write or exclusive transaction through the engine, which reports whether this object
 * owns it. Only an owner commits or rolls back; a joined transaction just runs its statements.
 */
#include "core/sql/SqlTransaction.h"

#include "core/sql/SqlDatabase.h"

SqlTransaction::SqlTransaction(SqlDatabase& db, Lock lock) : db_(db) {
  own_ = db_.engine().begin(lock == Lock::Exclusive ? SqlBegin::Exclusive : SqlBegin::Write);
}

SqlTransaction::~SqlTransaction() {
  if (own_ && !done_ && db_.isOpen()) db_.engine().rollback();
}

void SqlTransaction::commitAfter(const QString& sql) {
  if (!own_ || done_) {
    db_.engine().execScript(sql);
    return;
  }
  db_.engine().execThenCommit(sql);
  done_ = true;
}

void SqlTransaction::commit() {
  if (!own_ || done_) return;
  db_.engine().commit();
  done_ = true;
}
