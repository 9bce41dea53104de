#include "core/sql/SqlTransaction.h"

#include "core/sql/SqlAccess.h"
#include "core/sql/SqlDatabase.h"

SqlTransaction::SqlTransaction(SqlDatabase& db) : db_(db) {
  const SqlAccess::WaitScope wait(db_);
  sqlite3* h = SqlAccess::handle(db_);
  if (sqlite3_get_autocommit(h) != 0) {
    if (sqlite3_exec(h, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) throwSqlite(h);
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
