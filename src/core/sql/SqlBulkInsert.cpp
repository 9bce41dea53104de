/*
 * Inserts rows into one table and keeps one prepared INSERT for each distinct set of column
 * positions. insert turns the positions into a bitmask key and looks it up in the statement map.
 * When the key is missing, it prepares a new statement, then runs it with the row's values bound
 * in order.
 */
#include "core/sql/SqlBulkInsert.h"

#include "core/sql/Dialect.h"
#include "core/sql/SqlDatabase.h"

SqlBulkInsert::SqlBulkInsert(SqlDatabase& db, QString table, QStringList columns)
    : m_db(db), m_table(std::move(table)), m_columns(std::move(columns)) {}

SqlBulkInsert::~SqlBulkInsert() = default;

namespace {
// A file whose empty values fall in ever new columns could make a statement per row.
constexpr std::size_t kMaxStatements = 64;
}  // namespace

void SqlBulkInsert::insert(const QList<int>& positions, const QVariantList& values) {
  // The key has one bit per column: with 10 columns it is 2 bytes long, and positions {0, 9} set
  // bit 0 of byte 0 and bit 1 of byte 1.
  QByteArray key((m_columns.size() + 7) / 8, '\0');
  for (int p : positions) key[p / 8] = static_cast<char>(key[p / 8] | (1 << (p % 8)));
  auto it = m_statements.find(key);
  if (it == m_statements.end()) {
    // Past the cap the whole cache is dropped rather than one entry, so no more than 64 statements
    // are held at once.
    if (m_statements.size() >= kMaxStatements) m_statements.clear();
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
  it->second->run(QVector<QVariant>(values.begin(), values.end()));
}
