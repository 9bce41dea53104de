#include "core/sql/SqlTransaction.h"

#include "core/sql/SqlAccess.h"
#include "core/sql/SqlDatabase.h"

SqlTransaction::SqlTransaction(SqlDatabase& db, Lock lock) : db_(db) {
  const SqlAccess::WaitScope wait(db_);
  sqlite3* h = SqlAccess::writeHandle(db_);
  if (sqlite3_get_autocommit(h) != 0) {
    const char* begin = lock == Lock::Exclusive ? "BEGIN EXCLUSIVE;" : "BEGIN IMMEDIATE;";
    if (sqlite3_exec(h, begin, nullptr, nullptr, nullptr) != SQLITE_OK) throwSqlite(h);
    own_ = true;
  }
}

SqlTransaction::~SqlTransaction() {
  if (own_ && !done_ && db_.isOpen())
    sqlite3_exec(SqlAccess::rawHandle(db_), "ROLLBACK;", nullptr, nullptr, nullptr);
}

void SqlTransaction::commit() {
  if (!own_ || done_) return;
  const SqlAccess::WaitScope wait(db_);
  sqlite3* h = SqlAccess::handle(db_);
  if (sqlite3_exec(h, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) throwSqlite(h);
  done_ = true;
}
