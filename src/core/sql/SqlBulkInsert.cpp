#include "core/sql/SqlBulkInsert.h"

#include "core/platform/AppError.h"
#include "core/sql/SqlAccess.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlText.h"

namespace {
// A file whose empty values fall in ever new columns could make a statement per row.
constexpr qsizetype kMaxStatements = 64;
}  // namespace

SqlBulkInsert::SqlBulkInsert(SqlDatabase& db, QString table, QStringList columns)
    : m_db(db), m_table(std::move(table)), m_columns(std::move(columns)) {}

SqlBulkInsert::~SqlBulkInsert() {
  clearStatements();
}

void SqlBulkInsert::clearStatements() {
  for (sqlite3_stmt* st : std::as_const(m_statements)) sqlite3_finalize(st);
  m_statements.clear();
}

void SqlBulkInsert::insert(const QList<int>& positions, const QVariantList& values) {
  const SqlAccess::WaitScope wait(m_db);
  sqlite3* h = SqlAccess::handle(m_db);
  QByteArray key((m_columns.size() + 7) / 8, '\0');
  for (int p : positions) key[p / 8] = static_cast<char>(key[p / 8] | (1 << (p % 8)));
  sqlite3_stmt* st = m_statements.value(key);
  if (!st) {
    if (m_statements.size() >= kMaxStatements) clearStatements();
    QStringList names, marks;
    for (int p : positions) {
      names << quoteIdentifier(m_columns[p]);
      marks << QStringLiteral("?");
    }
    const QByteArray sql =
        (positions.isEmpty()
             ? QStringLiteral("INSERT INTO ") + quoteIdentifier(m_table) +
                   QStringLiteral(" DEFAULT VALUES;")
             : QStringLiteral("INSERT INTO ") + quoteIdentifier(m_table) + QStringLiteral(" (") +
                   names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                   marks.join(QLatin1Char(',')) + QStringLiteral(");"))
            .toUtf8();
    if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK) throwSqlite(h);
    m_statements.insert(key, st);
  }
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  for (int i = 0; i < values.size(); ++i) bindValue(st, i + 1, values[i]);
  if (sqlite3_step(st) != SQLITE_DONE) {
    const QString msg = engineMessage(h);
    sqlite3_reset(st);
    throw AppError(msg, QStringLiteral("EDatabaseError"));
  }
}
