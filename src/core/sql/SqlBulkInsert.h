#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>

#include "core/sql/engine/SqlEngine.h"

class SqlDatabase;

// Inserts many rows into one table with bound values, reusing one prepared statement per
// set of columns. Runs inside whatever transaction the caller holds; a refused row leaves
// that transaction usable, with the rows before it.
class SqlBulkInsert {
 public:
  // `columns` in the table's order; a row names the columns it sets by their positions.
  SqlBulkInsert(SqlDatabase& db, QString table, QStringList columns);
  ~SqlBulkInsert();
  SqlBulkInsert(const SqlBulkInsert&) = delete;
  SqlBulkInsert& operator=(const SqlBulkInsert&) = delete;
  // Throws the engine's message when the row is refused. `positions` ascending; `values`
  // for them in the same order, bound by their types. No position: the table's defaults.
  void insert(const QList<int>& positions, const QVariantList& values);

 private:
  SqlDatabase& m_db;
  QString m_table;
  QStringList m_columns;
  std::map<QByteArray, std::unique_ptr<SqlStatement>>
      m_statements;  // by the set of positions  // by the set of positions
};
