#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>

class SqlDatabase;

// Loads the lines of a comma-separated file as new rows of a table: value k of a line into
// column k in the table's own order, no quoting, each value trimmed and converted to what
// its column holds. Everything it does is told line by line through `log`; the file is read
// a line at a time and no logged line is longer than about a thousand characters.
class CsvImport {
  Q_DECLARE_TR_FUNCTIONS(CsvImport)

 public:
  struct Hooks {
    std::function<void(const QString&)> log;
    // Asked before every value of every line, so that a long line can be cancelled too; the
    // row of a line cancelled part-way is not stored. The window keeps painting here.
    std::function<bool()> cancelled;
  };
  CsvImport(SqlDatabase& db, Hooks hooks, int batchRows = 500)
      : m_db(db), m_hooks(std::move(hooks)), m_batch(batchRows) {}

  // The table's name as the schema spells it; empty when there is no such table.
  QString knownTable(const QString& typed);
  qint64 rowCount(const QString& table);
  // Imports; false when it ended with "FAIL : " or was cancelled.
  bool run(const QString& path, const QString& table, bool clearTable);

 private:
  SqlDatabase& m_db;
  Hooks m_hooks;
  int m_batch;
};
