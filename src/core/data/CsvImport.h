#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class SqlDatabase;

// The lines of a file's bytes, cut at CR LF, LF or CR; a break at the very end adds no empty
// line. The bytes are UTF-8 when they are valid UTF-8, single-byte Latin-1 otherwise.
QStringList CsvLines(const QByteArray& bytes);

// Loads the lines of a comma-separated file as new rows of a table: value k of a line into
// column k in the table's own order, no quoting, each value trimmed. Everything it does is
// told line by line through `log`.
class CsvImport {
 public:
  struct Hooks {
    std::function<void(const QString&)> log;
    std::function<bool()> cancelled;  // asked between rows; the window keeps painting there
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
