#pragma once

#include <sqlite3.h>

#include <QString>
#include <QVariant>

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

// Binds a value to parameter `index` (from 1) by its type: null, integer (booleans as 1 and
// 0), real, date-time in the program's text, else text.
void bindValue(sqlite3_stmt* st, int index, const QVariant& value);
