#pragma once

#include <QByteArray>

#include "core/sql/engine/SqlEngine.h"

class SqliteEngine;
struct sqlite3_stmt;

// A statement of the shared file, prepared once and run many times; prepared again when
// the engine's connection was opened anew.
class SqliteStatement : public SqlStatement {
 public:
  SqliteStatement(SqliteEngine& engine, sqlite3_stmt* st, QByteArray sql);
  ~SqliteStatement() override;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  void run(const QVector<QVariant>& values) override;

 private:
  SqliteEngine& m_engine;
  sqlite3_stmt* m_st;
  QByteArray m_sql;
  quint64 m_generation;
};
