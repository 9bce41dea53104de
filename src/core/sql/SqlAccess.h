#pragma once

#include <sqlite3.h>

#include <QString>

#include "core/sql/SqlDatabase.h"

// The engine's handle, for the query layer's own files only: nothing outside this folder
// sees SQLite.
class SqlAccess {
 public:
  // Refuses a statement from inside the connection's own wait for a lock: the engine
  // must not be re-entered there.
  static sqlite3* handle(SqlDatabase& db) {
    if (db.waiting_) throwBusy();
    return db.handle();
  }
  // The open handle or null, without checks: for rolling back on the way out.
  static sqlite3* rawHandle(SqlDatabase& db) { return db.db_; }
  // Begins a write transaction in the connection's turn among every client's writers
  // (throws SqlBusyError when the wait runs out), and ends it with COMMIT or ROLLBACK,
  // passing the turn on; endWrite answers the engine's result code.
  static void beginWrite(SqlDatabase& db, const char* begin) { db.beginWrite(db.handle(), begin); }
  static int endWrite(SqlDatabase& db, const char* sql) { return db.endWrite(db.db_, sql); }
  // Ends the wait hooks of the statements run inside its scope.
  class WaitScope {
   public:
    explicit WaitScope(SqlDatabase& db) : m_db(db) {}
    ~WaitScope() { m_db.endWait(); }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

   private:
    SqlDatabase& m_db;
  };

 private:
  [[noreturn]] static void throwBusy();
};

// The engine's message for the connection's last failure; a file that is no database is
// named in it.
QString engineMessage(sqlite3* db);

// Throws the engine's message as an AppError of the engine's type.
[[noreturn]] void throwSqlite(sqlite3* db, const QString& fallback = QString());
