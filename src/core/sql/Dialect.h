#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class SqlDatabase;

// What a column holds, as its declared type tells.
enum class ColumnKind { Text, Integer, Number, Boolean, DateTime };

// The pieces of SQL that differ between engines; each engine answers them for itself.
namespace Dialect {
// The current local time in the program's date-time text, as an SQL expression.
QString currentLocalTime(SqlDatabase& db);
// A boolean literal.
QString boolean(bool value);
// The key the connection's last insert drew.
qint64 lastInsertId(SqlDatabase& db);
// The columns of a table: name (upper case) -> declared type (upper case). Throws when
// the table does not exist.
QHash<QString, QString> columnsOf(SqlDatabase& db, const QString& table);
// The tables of the schema, as the schema spells them.
QStringList tableNames(SqlDatabase& db);
// The columns of a table in the table's own order: name and declared type (upper case).
QList<QPair<QString, QString>> columnList(SqlDatabase& db, const QString& table);
// The triggers on the tables and the views named like them that the file holds, at most
// `limit` of them, each as `trigger "name" on Table` or `view "name"`. No connection runs
// them; they are named so that someone removes them.
QStringList codeOnTables(SqlDatabase& db, const QStringList& tables, int limit);
// A boolean as a status write stores it.
QString storedBoolean(SqlDatabase& db, bool value);
// What follows a LIKE pattern so that a backslash in it is a plain character.
QString likePatternEnd(SqlDatabase& db);
// A table or column name in SQL text, as the engine matches it to the schema.
QString identifier(SqlDatabase& db, const QString& name);
// The kind of a column by its declared type, as columnList and columnsOf give it.
ColumnKind columnKind(const QString& declaredType);
}  // namespace Dialect
