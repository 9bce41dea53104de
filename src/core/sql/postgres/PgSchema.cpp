// What the server's catalogue says of the program's tables, and the pieces of SQL that differ
// from the file's: quoting a name, the time of day.
#include "core/sql/postgres/PgEngine.h"

namespace {
// The column types as the file declares them, so that both engines describe a table alike.
QString declaredType(const QString& dataType) {
  const QString t = dataType.toLower();
  if (t == QLatin1String("integer") || t == QLatin1String("bigint") ||
      t == QLatin1String("smallint"))
    return QStringLiteral("INTEGER");
  if (t == QLatin1String("boolean")) return QStringLiteral("BOOLEAN");
  if (t.startsWith(QLatin1String("timestamp"))) return QStringLiteral("DATETIME");
  if (t == QLatin1String("character varying")) return QStringLiteral("VARCHAR");
  return t.toUpper();
}
}  // namespace

QStringList PgEngine::tableNames() {
  const SqlResult r =
      query(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                           "current_schema() AND table_type = 'BASE TABLE' ORDER BY table_name"));
  QStringList names;
  for (const auto& row : r.rows) names << row[0].toString();
  return names;
}

QList<QPair<QString, QString>> PgEngine::columnList(const QString& table) {
  const SqlResult r =
      run(QStringLiteral("SELECT column_name, data_type FROM information_schema.columns WHERE "
                         "table_schema = current_schema() AND table_name = ? ORDER BY "
                         "ordinal_position"),
          {table.toLower()});
  QList<QPair<QString, QString>> columns;
  for (const auto& row : r.rows)
    columns.append({row[0].toString(), declaredType(row[1].toString())});
  return columns;
}

QString PgEngine::identifier(const QString& name) const {
  // Unquoted names in the program's statements fold to lower case; quoted ones must match.
  QString s = name.toLower();
  s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + s + QLatin1Char('"');
}

QString PgEngine::currentLocalTime() const {
  return QStringLiteral("LOCALTIMESTAMP(0)");
}
