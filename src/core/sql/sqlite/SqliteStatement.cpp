/*
 * Runs a statement of the shared file again and again with new values. Each run takes the engine's
 * write handle, prepares the kept text again when the engine's generation has moved on, binds the
 * values by position, steps to the end and resets. Rows the statement returns are stepped past and
 * dropped.
 */
#include "core/sql/sqlite/SqliteStatement.h"

#include <sqlite3.h>

#include "core/platform/AppError.h"
#include "core/sql/sqlite/SqliteEngine.h"
#include "core/sql/sqlite/SqliteValues.h"

namespace {
const QString kEngineError = QStringLiteral("EDatabaseError");
}  // namespace

SqliteStatement::SqliteStatement(SqliteEngine& engine, sqlite3_stmt* st, QByteArray sql)
    : m_engine(engine), m_st(st), m_sql(std::move(sql)), m_generation(engine.generation()) {}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(m_st);
}

void SqliteStatement::run(const QVector<QVariant>& values) {
  // Ends the wait hooks when run leaves, whether it returns or throws.
  const SqliteEngine::WaitScope wait(m_engine);
  sqlite3* h = m_engine.writeHandle();
  // The connection was opened anew (it followed a replaced file): a statement made on
  // the old one would write into the old file.
  if (m_engine.generation() != m_generation) {
    sqlite3_finalize(m_st);
    m_st = nullptr;
    if (sqlite3_prepare_v2(h, m_sql.constData(), -1, &m_st, nullptr) != SQLITE_OK) throwSqlite(h);
    m_generation = m_engine.generation();
  }
  // Resets and clears the bindings first, so a parameter left out of `values` is NULL, not the
  // previous run's value.
  sqlite3_reset(m_st);
  sqlite3_clear_bindings(m_st);
  for (int i = 0; i < values.size(); ++i) bindValue(m_st, i + 1, values[i]);
  int rc;
  while ((rc = sqlite3_step(m_st)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) {
    // The message is read before the reset, and the reset leaves the statement ready for the next
    // run even after a failure.
    const QString msg = engineMessage(h);
    sqlite3_reset(m_st);
    throw AppError(msg, kEngineError);
  }
  sqlite3_reset(m_st);
}
