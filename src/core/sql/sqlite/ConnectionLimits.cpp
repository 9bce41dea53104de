#include "core/sql/sqlite/ConnectionLimits.h"

#include <sqlite3.h>

#include "core/sql/sqlite/SqliteEngine.h"

namespace {
void config(sqlite3* db, int option, int value) {
  if (sqlite3_db_config(db, option, value, nullptr) != SQLITE_OK) throwSqlite(db);
}

QString fileOf(sqlite3* db) {
  const char* name = sqlite3_db_filename(db, "main");
  return name ? QString::fromUtf8(name) : QString();
}
}  // namespace

void ConnectionLimits::apply(sqlite3* db) {
  // Whoever writes the file could otherwise make every client run their SQL: a trigger
  // fires in the writer's transaction, a view runs whatever it says where a table is read.
  config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0);
  config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0);
  // Functions named in the schema (defaults, indexes, generated columns) run only when
  // they are harmless, and the schema cannot be rewritten or the file corrupted by SQL.
  config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0);
  config(db, SQLITE_DBCONFIG_DEFENSIVE, 1);
  setWriting(db, false);
  sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, kMaxSqlBytes);
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
  // A statement is counted from its first step; one that goes on past the budget is
  // stopped, so no file can hold a client, or the lock every writer waits for, for good.
  m_steps = 0;
  sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &ConnectionLimits::onStatement, this);
  sqlite3_progress_handler(db, kStepsPerCheck, &ConnectionLimits::onProgress, this);
}

void ConnectionLimits::setWriting(sqlite3* db, bool writing) {
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, writing ? kMaxValueBytes : kMaxReadValueBytes);
}

int ConnectionLimits::onStatement(unsigned type, void* self, void*, void* sql) {
  // A trigger's start is reported with a comment for its text: the same statement.
  const auto* text = static_cast<const char*>(sql);
  if (type == SQLITE_TRACE_STMT && !(text && text[0] == '-' && text[1] == '-'))
    static_cast<ConnectionLimits*>(self)->m_steps = 0;
  return 0;
}

int ConnectionLimits::onProgress(void* self) {
  auto* limits = static_cast<ConnectionLimits*>(self);
  return ++limits->m_steps > kMaxStatementSteps / kStepsPerCheck ? 1 : 0;
}

QString ConnectionLimits::explain(sqlite3* db, const QString& engineMessage) {
  switch (sqlite3_errcode(db)) {
    case SQLITE_INTERRUPT:
      //: %1 is the engine's own message, %2 the file.
      return tr("%1 (a statement on the database file %2 ran too long and was stopped; the file "
                "may have been changed by hand)")
          .arg(engineMessage, fileOf(db));
    case SQLITE_TOOBIG:
      //: %1 is the engine's own message, %2 the file.
      return tr("%1 (the database file %2 takes no value over %n bytes)", nullptr,
                sqlite3_limit(db, SQLITE_LIMIT_LENGTH, -1))
          .arg(engineMessage, fileOf(db));
    default:
      return engineMessage;
  }
}
