#include "core/sql/SqlBulkInsert.h"

#include "core/sql/Dialect.h"
#include "core/sql/SqlDatabase.h"

SqlBulkInsert::SqlBulkInsert(SqlDatabase& db, QString table, QStringList columns)
    : m_db(db), m_table(std::move(table)), m_columns(std::move(columns)) {}

SqlBulkInsert::~SqlBulkInsert() = default;

void SqlBulkInsert::insert(const QList<int>& positions, const QStringList& values) {
  quint64 key = 0;
  for (int p : positions) key |= quint64{1} << p;
  auto it = m_statements.find(key);
  if (it == m_statements.end()) {
    QStringList names, marks;
    for (int p : positions) {
      names << Dialect::identifier(m_db, m_columns[p]);
      marks << QStringLiteral("?");
    }
    const QString table = Dialect::identifier(m_db, m_table);
    const QString sql =
        positions.isEmpty()
            ? QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES;")
            : QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                  names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                  marks.join(QLatin1Char(',')) + QStringLiteral(");");
    it = m_statements.emplace(key, m_db.engine().prepare(sql)).first;
  }
  QVector<QVariant> bound;
  bound.reserve(values.size());
  for (const QString& v : values) bound << QVariant(v);
  it->second->run(bound);
}
