// What the shared file says of its own tables, and the pieces of SQL that differ from the
// server's: quoting a name, the time of day.
#include <sqlite3.h>

#include "core/sql/sqlite/SqliteEngine.h"

QString SqliteEngine::movedNote(sqlite3* db) {
  static const char* const kSql = "SELECT Location FROM PelloraMoved LIMIT 1;";
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, kSql, -1, &st, nullptr) != SQLITE_OK) {
    // No such table: the file was never moved away from.
    sqlite3_finalize(st);
    return QString();
  }
  QString location;
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW)
    location =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).trimmed();
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) throwSqlite(db);
  return location;
}

QString SqliteEngine::movedTo() {
  return movedNote(handle());
}

QStringList SqliteEngine::tableNames() {
  const SqlResult r =
      query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;"));
  QStringList names;
  for (const auto& row : r.rows) names << row[0].toString();
  return names;
}

QList<QPair<QString, QString>> SqliteEngine::columnList(const QString& table) {
  const SqlResult r =
      query(QStringLiteral("PRAGMA table_info(") + identifier(table) + QStringLiteral(");"));
  QList<QPair<QString, QString>> columns;
  for (const auto& row : r.rows) columns.append({row[1].toString(), row[2].toString().toUpper()});
  return columns;
}

QString SqliteEngine::identifier(const QString& name) const {
  QString s = name;
  s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + s + QLatin1Char('"');
}

QString SqliteEngine::currentLocalTime() const {
  return QStringLiteral("datetime('now','localtime')");
}

QStringList SqliteEngine::codeOnTables(const QStringList& tables, int limit) {
  QStringList quoted;
  for (const QString& t : tables) {
    QString q = t;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    quoted << QLatin1Char('\'') + q + QLatin1Char('\'');
  }
  const SqlResult r =
      query(QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master WHERE type IN "
                           "('trigger','view') AND tbl_name COLLATE NOCASE IN (") +
            quoted.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY type, name LIMIT ") +
            QString::number(limit) + QStringLiteral(";"));
  QStringList code;
  for (const auto& row : r.rows) {
    const QString name = QStringLiteral("\"") + row[1].toString() + QStringLiteral("\"");
    if (row[0].toString() == QLatin1String("trigger"))
      //: An SQL trigger found in the file: %1 is its quoted name, %2 its table.
      code << tr("trigger %1 on %2").arg(name, row[2].toString());
    else
      //: An SQL view found in the file: %1 is its quoted name.
      code << tr("view %1").arg(name);
  }
  return code;
}

QHash<QString, qint64> SqliteEngine::keysGiven() {
  // The file keeps what each AUTOINCREMENT key gave in a table of its own, made with the
  // first such table.
  QHash<QString, qint64> given;
  if (!tableNames().contains(QStringLiteral("sqlite_sequence"), Qt::CaseInsensitive)) return given;
  for (const auto& row : query(QStringLiteral("SELECT name, seq FROM sqlite_sequence")).rows)
    given.insert(row[0].toString().toUpper(), row[1].toLongLong());
  return given;
}

void SqliteEngine::continueKeys(const QString& table, const QString& /*column*/, qint64 highest) {
  // A key without AUTOINCREMENT goes on above the highest row by itself.
  if (!tableNames().contains(QStringLiteral("sqlite_sequence"), Qt::CaseInsensitive)) return;
  QString name = table;
  name.replace(QLatin1Char('\''), QStringLiteral("''"));
  execScript(QStringLiteral("UPDATE sqlite_sequence SET seq = MAX(seq, ") +
             QString::number(highest) + QStringLiteral(") WHERE UPPER(name) = UPPER('") + name +
             QStringLiteral("');"));
}
