#include "core/sql/SqlBulkInsert.h"

#include "core/platform/AppError.h"
#include "core/sql/SqlAccess.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlText.h"

SqlBulkInsert::SqlBulkInsert(SqlDatabase& db, QString table, QStringList columns)
    : m_db(db), m_table(std::move(table)), m_columns(std::move(columns)) {}

SqlBulkInsert::~SqlBulkInsert() {
  for (sqlite3_stmt* st : std::as_const(m_statements)) sqlite3_finalize(st);
}

void SqlBulkInsert::insert(const QList<int>& positions, const QStringList& values) {
  const SqlAccess::WaitScope wait(m_db);
  sqlite3* h = SqlAccess::writeHandle(m_db);
  // The connection was opened anew (it followed a replaced file): statements made on the
  // old one would write into the old file.
  if (h != m_handle) {
    for (sqlite3_stmt* st : std::as_const(m_statements)) sqlite3_finalize(st);
    m_statements.clear();
    m_handle = h;
  }
  quint64 key = 0;
  for (int p : positions) key |= quint64{1} << p;
  sqlite3_stmt* st = m_statements.value(key);
  if (!st) {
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
  for (int i = 0; i < values.size(); ++i) {
    const QByteArray text = values[i].toUtf8();
    sqlite3_bind_text(st, i + 1, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  if (sqlite3_step(st) != SQLITE_DONE) {
    const QString msg = engineMessage(h);
    sqlite3_reset(st);
    throw AppError(msg, QStringLiteral("EDatabaseError"));
  }
}
