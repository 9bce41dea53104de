#include "core/sql/Dialect.h"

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
  if (cols.isEmpty())
    throw AppError(QStringLiteral("Table '") + table + QStringLiteral("' does not exist"),
                   QStringLiteral("EDatabaseError"));
  return cols;
}

QStringList tableNames(SqlDatabase& db) {
  return db.engine().tableNames();
}

QList<QPair<QString, QString>> columnList(SqlDatabase& db, const QString& table) {
  return db.engine().columnList(table);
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
}  // namespace Dialect
