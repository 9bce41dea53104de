// What the shared file says of its own tables, and the pieces of SQL that differ from the
// server's: quoting a name, the time of day.
#include "core/sql/sqlite/SqliteEngine.h"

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
