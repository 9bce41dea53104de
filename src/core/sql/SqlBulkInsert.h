#pragma once

#include <QHash>
#include <QStringList>
#include <QVariant>

class SqlDatabase;
struct sqlite3_stmt;

// Inserts many rows into one table with bound values, reusing one prepared statement per
// set of columns. Runs inside whatever transaction the caller holds.
class SqlBulkInsert {
 public:
  SqlBulkInsert(SqlDatabase& db, QString table);
  ~SqlBulkInsert();
  SqlBulkInsert(const SqlBulkInsert&) = delete;
  SqlBulkInsert& operator=(const SqlBulkInsert&) = delete;
  // Throws the engine's message when the row is refused.
  void insert(const QStringList& columns, const QList<QVariant>& values);

 private:
  SqlDatabase& m_db;
  QString m_table;
  QHash<QString, sqlite3_stmt*> m_statements;
};
