#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class SqlDatabase;

// What a column holds, as its declared type tells.
enum class ColumnKind { Text, Integer, Number, Boolean, DateTime };

// The pieces of SQL that differ between engines. A second engine is one more folder
// beside this one with the same functions.
namespace Dialect {
// The current local time in the program's date-time text, as an SQL expression.
QString currentLocalTime();
// A boolean literal.
QString boolean(bool value);
// The rowid of the row the connection inserted last.
qint64 lastInsertId(SqlDatabase& db);
// The columns of a table: name (upper case) -> declared type (upper case). Throws when
// the table does not exist.
QHash<QString, QString> columnsOf(SqlDatabase& db, const QString& table);
// The tables of the schema, as the schema spells them.
QStringList tableNames(SqlDatabase& db);
// The columns of a table in the table's own order: name and declared type (upper case).
QList<QPair<QString, QString>> columnList(SqlDatabase& db, const QString& table);
// The kind of a column by its declared type, as columnList and columnsOf give it.
ColumnKind columnKind(const QString& declaredType);
}  // namespace Dialect
