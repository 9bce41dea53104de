#pragma once

#include <QHash>
#include <QStringList>

class SqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

// Inserts many rows into one table with bound values, reusing one prepared statement per
// set of columns. Runs inside whatever transaction the caller holds.
class SqlBulkInsert {
 public:
  // `columns` in the table's order; a row names the columns it sets by their positions.
  SqlBulkInsert(SqlDatabase& db, QString table, QStringList columns);
  ~SqlBulkInsert();
  SqlBulkInsert(const SqlBulkInsert&) = delete;
  SqlBulkInsert& operator=(const SqlBulkInsert&) = delete;
  // Throws the engine's message when the row is refused.
  // `positions` ascending, at most 64; `values` the texts for them, in the same order.
  void insert(const QList<int>& positions, const QStringList& values);

 private:
  SqlDatabase& m_db;
  QString m_table;
  QStringList m_columns;
  QHash<quint64, sqlite3_stmt*> m_statements;  // by the set of positions
  sqlite3* m_handle = nullptr;                 // the connection they were made on
};
