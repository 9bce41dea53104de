#include "core/sql/SqlReadTransaction.h"

#include "core/sql/SqlAccess.h"
#include "core/sql/SqlDatabase.h"

SqlReadTransaction::SqlReadTransaction(SqlDatabase& db) : m_db(db) {
  const SqlAccess::WaitScope wait(m_db);
  sqlite3* h = SqlAccess::handle(m_db);
  if (sqlite3_get_autocommit(h) != 0) {
    if (sqlite3_exec(h, "BEGIN DEFERRED;", nullptr, nullptr, nullptr) != SQLITE_OK) throwSqlite(h);
    m_own = true;
  }
}

SqlReadTransaction::~SqlReadTransaction() {
  // Nothing was written: ending it only gives the shared lock back.
  if (m_own && m_db.isOpen())
    sqlite3_exec(SqlAccess::rawHandle(m_db), "ROLLBACK;", nullptr, nullptr, nullptr);
}
