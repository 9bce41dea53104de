#include "core/sql/SqlTransaction.h"

#include "core/sql/SqlAccess.h"
#include "core/sql/SqlDatabase.h"

SqlTransaction::SqlTransaction(SqlDatabase& db, Lock lock) : db_(db) {
  const SqlAccess::WaitScope wait(db_);
  sqlite3* h = SqlAccess::handle(db_);
  if (sqlite3_get_autocommit(h) != 0) {
    const char* begin = lock == Lock::Exclusive ? "BEGIN EXCLUSIVE;" : "BEGIN IMMEDIATE;";
    SqlAccess::beginWrite(db_, begin);
    own_ = true;
  }
}

SqlTransaction::~SqlTransaction() {
  if (own_ && !done_ && db_.isOpen()) SqlAccess::endWrite(db_, "ROLLBACK;");
}

void SqlTransaction::commit() {
  if (!own_ || done_) return;
  const SqlAccess::WaitScope wait(db_);
  sqlite3* h = SqlAccess::handle(db_);
  if (SqlAccess::endWrite(db_, "COMMIT;") != SQLITE_OK) throwSqlite(h);
  done_ = true;
}
