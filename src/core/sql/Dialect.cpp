#include "core/sql/Dialect.h"

#include "core/platform/AppError.h"
#include "core/sql/SqlAccess.h"
#include "core/sql/SqlText.h"

namespace Dialect {
QString currentLocalTime() {
  return QStringLiteral("datetime('now','localtime')");
}

QString boolean(bool value) {
  return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

qint64 lastInsertId(SqlDatabase& db) {
  return sqlite3_last_insert_rowid(SqlAccess::handle(db));
}

QHash<QString, QString> columnsOf(SqlDatabase& db, const QString& table) {
  const SqlAccess::WaitScope wait(db);
  sqlite3* h = SqlAccess::handle(db);
  QHash<QString, QString> cols;
  const QByteArray sql =
      (QStringLiteral("PRAGMA table_info(") + quoteIdentifier(table) + QStringLiteral(");"))
          .toUtf8();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK) throwSqlite(h);
  while (sqlite3_step(st) == SQLITE_ROW) {
    const QString name =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    const QString type =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
    cols.insert(name.toUpper(), type.toUpper());
  }
  sqlite3_finalize(st);
  if (cols.isEmpty())
    throw AppError(QStringLiteral("Table '") + table + QStringLiteral("' does not exist"),
                   QStringLiteral("EDatabaseError"));
  return cols;
}
QStringList tableNames(SqlDatabase& db) {
  const SqlAccess::WaitScope wait(db);
  sqlite3* h = SqlAccess::handle(db);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;",
                         -1, &st, nullptr) != SQLITE_OK)
    throwSqlite(h);
  QStringList names;
  while (sqlite3_step(st) == SQLITE_ROW)
    names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  return names;
}

QList<QPair<QString, QString>> columnList(SqlDatabase& db, const QString& table) {
  const SqlAccess::WaitScope wait(db);
  sqlite3* h = SqlAccess::handle(db);
  const QByteArray sql =
      (QStringLiteral("PRAGMA table_info(") + quoteIdentifier(table) + QStringLiteral(");"))
          .toUtf8();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK) throwSqlite(h);
  QList<QPair<QString, QString>> columns;
  while (sqlite3_step(st) == SQLITE_ROW)
    columns.append(
        {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))),
         QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))).toUpper()});
  sqlite3_finalize(st);
  return columns;
}

ColumnKind columnKind(const QString& declaredType) {
  // The engine's own affinity rules first (INT before anything else), then the names the
  // creation script uses for booleans and date-times.
  const QString t = declaredType.toUpper();
  if (t.contains(QStringLiteral("INT"))) return ColumnKind::Integer;
  if (t.contains(QStringLiteral("BOOL"))) return ColumnKind::Boolean;
  if (t.contains(QStringLiteral("DATE")) || t.contains(QStringLiteral("TIME")))
    return ColumnKind::DateTime;
  if (t.contains(QStringLiteral("CHAR")) || t.contains(QStringLiteral("CLOB")) ||
      t.contains(QStringLiteral("TEXT")) || t.isEmpty())
    return ColumnKind::Text;
  if (t.contains(QStringLiteral("REAL")) || t.contains(QStringLiteral("FLOA")) ||
      t.contains(QStringLiteral("DOUB")) || t.contains(QStringLiteral("NUM")) ||
      t.contains(QStringLiteral("DEC")))
    return ColumnKind::Number;
  return ColumnKind::Text;
}
}  // namespace Dialect
