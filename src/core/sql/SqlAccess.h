#pragma once

#include <sqlite3.h>

#include <QString>

#include "core/sql/SqlDatabase.h"

// The engine's handle, for the query layer's own files only: nothing outside this folder
// sees SQLite.
class SqlAccess {
 public:
  static sqlite3* handle(SqlDatabase& db) { return db.handle(); }
};

// Throws the engine's message as an AppError of the engine's type.
[[noreturn]] void throwSqlite(sqlite3* db, const QString& fallback = QString());
