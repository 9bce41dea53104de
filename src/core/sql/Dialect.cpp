/*
 * Forwards dialect questions to the database's engine, with two rules of its own: columnsOf
 * upper-cases names and types and fails on an unknown table, and columnKind maps a declared type
 * to a ColumnKind by substring tests.
 */
#include "core/sql/Dialect.h"

#include <QCoreApplication>

#include "core/platform/AppError.h"
#include "core/sql/SqlDatabase.h"

namespace Dialect {
QString currentLocalTime(SqlDatabase& db) {
  return db.engine().currentLocalTime();
}

QString boolean(bool value) {
  return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

qint64 lastInsertId(SqlDatabase& db) {
  return db.engine().lastInsertId();
}

QHash<QString, QString> columnsOf(SqlDatabase& db, const QString& table) {
  QHash<QString, QString> cols;
  for (const auto& [name, type] : db.engine().columnList(table))
    cols.insert(name.toUpper(), type.toUpper());
  // An empty column list is taken to mean there is no such table.
  if (cols.isEmpty())
    throw AppError(QCoreApplication::translate("Dialect", "Table '%1' does not exist").arg(table),
                   QStringLiteral("EDatabaseError"));
  return cols;
}

QStringList tableNames(SqlDatabase& db) {
  return db.engine().tableNames();
}

QList<QPair<QString, QString>> columnList(SqlDatabase& db, const QString& table) {
  return db.engine().columnList(table);
}

QString storedBoolean(SqlDatabase& db, bool value) {
  return db.engine().storedBoolean(value);
}

QString likePatternEnd(SqlDatabase& db) {
  return db.engine().likePatternEnd();
}

QString identifier(SqlDatabase& db, const QString& name) {
  return db.engine().identifier(name);
}

QStringList codeOnTables(SqlDatabase& db, const QStringList& tables, int limit) {
  return db.engine().codeOnTables(tables, limit);
}

ColumnKind columnKind(const QString& declaredType) {
  // The engine's own affinity rules first (INT before anything else), then the names the
  // creation script uses for booleans and date-times.
  const QString t = declaredType.toUpper();
  // Tests run in order and the first match wins: "BIGINT" is Integer, "BOOLEAN" Boolean,
  // "TIMESTAMP" DateTime, "VARCHAR(20)" Text, and an empty type Text.
  if (t.contains(QStringLiteral("INT"))) return ColumnKind::Integer;
  if (t.contains(QStringLiteral("BOOL"))) return ColumnKind::Boolean;
  if (t.contains(QStringLiteral("DATE")) || t.contains(QStringLiteral("TIME")))
    return ColumnKind::DateTime;
  if (t.contains(QStringLiteral("CHAR")) || t.contains(QStringLiteral("CLOB")) ||
      t.contains(QStringLiteral("TEXT")) || t.isEmpty())
    return ColumnKind::Text;
  // Reached only when no earlier test matched, so "DOUBLE" is a Number but "NUMTEXT" was already
  // Text.
  if (t.contains(QStringLiteral("REAL")) || t.contains(QStringLiteral("FLOA")) ||
      t.contains(QStringLiteral("DOUB")) || t.contains(QStringLiteral("NUM")) ||
      t.contains(QStringLiteral("DEC")))
    return ColumnKind::Number;
  // Anything not recognised, such as "BLOB", is treated as text.
  return ColumnKind::Text;
}
}  // namespace Dialect
