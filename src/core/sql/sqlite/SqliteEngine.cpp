#include "core/sql/sqlite/SqliteEngine.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <thread>

#include "core/platform/AppError.h"
#include "core/platform/DateTimeText.h"
#include "core/platform/SharedFilePermissions.h"
#include "core/sql/engine/SqlBusyError.h"
#include "core/sql/sqlite/SharedFileSetup.h"
#include "core/sql/sqlite/SqliteStatement.h"
#include "core/sql/sqlite/SqliteValues.h"
#include "core/sql/sqlite/StaffDeletes.h"

namespace {
const QString kEngineError = QStringLiteral("EDatabaseError");

// Runs a statement that answers nothing; throws the engine's message.
void run(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throwSqlite(db);
}
}  // namespace

SqliteEngine::SqliteEngine(QString path, const SqlOptions& options, const SqlWaitHooks& hooks,
                           const std::atomic<bool>& cancelled)
    : m_path(std::move(path)), m_options(options), m_hooks(hooks), m_cancelled(cancelled) {}

SqliteEngine::~SqliteEngine() {
  close();
}

void SqliteEngine::close() {
  m_identity.reset();
  finalizeCached();
  if (m_db) {
    sqlite3_close_v2(m_db);
    m_db = nullptr;
  }
  m_turn = WriterQueue::Turn();  // after the close has rolled back what was open
}

sqlite3* SqliteEngine::handle() {
  if (m_waiting)
    throw AppError(tr("The shared file is busy; try again in a moment."), kEngineError);
  if (!m_db) open();
  return m_db;
}

void SqliteEngine::open() {
  if (m_path.isEmpty()) throw AppError(tr("No database file name is set."), kEngineError);
  const bool readOnly = m_options.readOnly && !m_options.creationMode;
  // A reader that may not write must not write beside the file either: opening a file in
  // WAL mode would make its -wal and -shm files in the shared folder.
  if (readOnly && SharedFileInWalMode(m_path))
    throw AppError(tr("The shared file %1 is in WAL mode, which a read-only board cannot read "
                      "without writing beside it. The next board that can write the file "
                      "switches it back.")
                       .arg(m_path),
                   kEngineError, FailureKind::Unreachable);
  int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
  if (m_options.creationMode) flags |= SQLITE_OPEN_CREATE;
  sqlite3* db = nullptr;
  const QByteArray path = m_path.toUtf8();
  if (sqlite3_open_v2(path.constData(), &db, flags, nullptr) != SQLITE_OK) {
    const QString msg =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    const int code = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
    sqlite3_close_v2(db);
    throw AppError(msg + QStringLiteral(" (") + m_path + QLatin1Char(')'), kEngineError,
                   failureKindOf(code), QString::number(code));
  }
  try {
    sqlite3_extended_result_codes(db, 0);
    // Before the first statement: the file is anyone's to write.
    m_limits.apply(db);
    RegisterStaffDeletes(db);
    // Many clients write the shared file; a writer waits its turn instead of failing.
    sqlite3_busy_handler(db, &SqliteEngine::onBusy, this);
    setUpSharedFile(db, m_options.creationMode, readOnly);
    // Adding a missing index does not wait for a lock; every other statement does.
    if (!m_options.creationMode) sqlite3_busy_handler(db, &SqliteEngine::onBusy, this);
  } catch (...) {
    endWait();
    sqlite3_close_v2(db);
    throw;
  }
  endWait();
  m_db = db;
  ++m_generation;
  m_identity = IdentityOf(m_path);
}

sqlite3* SqliteEngine::writeHandle() {
  if (m_waiting) return handle();  // refuses
  followPathForWrite();
  return handle();
}

void SqliteEngine::followPathForWrite() {
  // A file that went away is told the same way until it is back.
  if (!m_db && m_fileGone) {
    if (IdentityOf(m_path)) {
      m_fileGone = false;
      return;
    }
  } else {
    // Inside a transaction the file is held already; a creation connection makes its file.
    if (!m_db || m_options.creationMode || sqlite3_get_autocommit(m_db) == 0 ||
        stillNamesOpenFile())
      return;
    close();
    m_fileGone = !IdentityOf(m_path);
    if (!m_fileGone) return;
  }
  throw AppError(tr("The database file %1 no longer exists (it was deleted or moved away); "
                    "nothing was written.")
                     .arg(m_path),
                 kEngineError, FailureKind::Unreachable);
}

bool SqliteEngine::stillNamesOpenFile() const {
  if (!m_db) return true;
  return m_identity.has_value() && IdentityOf(m_path) == m_identity;
}

int SqliteEngine::onBusy(void* self, int count) {
  auto* d = static_cast<SqliteEngine*>(self);
  if (count == 0) {
    d->m_waitStart = std::chrono::steady_clock::now();
    d->startWait();
  }
  if (!d->keepWaiting(d->m_waitStart)) return 0;
  // Quick retries first: a writer in its turn mostly waits for a reader to finish.
  const auto pause = std::chrono::milliseconds(std::min(20, 1 << std::min(count, 5)));
  std::this_thread::sleep_for(pause);
  return 1;
}

void SqliteEngine::startWait() {
  if (m_waiting) return;
  m_waiting = true;
  if (m_hooks.started) m_hooks.started();
}

bool SqliteEngine::keepWaiting(std::chrono::steady_clock::time_point since) {
  if (m_cancelled) return false;
  const int timeout = m_options.busyTimeoutMs;
  const auto waited = std::chrono::steady_clock::now() - since;
  // A negative time waits until the wait is cancelled.
  if (timeout >= 0 && waited >= std::chrono::milliseconds(timeout)) return false;
  if (m_hooks.waiting) m_hooks.waiting();
  return true;
}

void SqliteEngine::beginWrite(sqlite3* db, const char* begin) {
  // A creation connection holds the file alone anyway; a turn left from a transaction the
  // engine ended by itself is still this writer's.
  if (!m_options.creationMode && !m_turn.isQueued()) {
    const auto since = std::chrono::steady_clock::now();
    WriterQueue::WaitControl control;
    control.queued = [this] { startWait(); };
    control.keepWaiting = [this, since] { return keepWaiting(since); };
    bool gaveUp = false;
    m_turn = WriterQueue::take(m_path, control, gaveUp);
    if (gaveUp) throw SqlBusyError(QStringLiteral("database is locked"));
  }
  if (sqlite3_exec(db, begin, nullptr, nullptr, nullptr) != SQLITE_OK) {
    releaseTurnIfDone();
    throwSqlite(db);
  }
  ConnectionLimits::setWriting(db, true);
  // A file the office moved away from is written no more, whoever asks: a board that has
  // not yet heard of the move must not leave anything in it that nobody reads.
  if (m_options.creationMode) return;
  QString to;
  try {
    to = movedNote(db);
  } catch (const AppError&) {
    endWrite("ROLLBACK;");
    throw;
  }
  if (to.isEmpty()) return;
  endWrite("ROLLBACK;");
  //: %1 is where the board moved to (a server's address), %2 the old file.
  throw AppError(
      tr("The office's board has moved to %1; the file %2 is no longer written.").arg(to, m_path),
      QStringLiteral("EDatabaseMoved"), FailureKind::Moved);
}

int SqliteEngine::endWrite(const char* sql) {
  const int rc = m_db ? sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) : SQLITE_OK;
  if (m_db && sqlite3_get_autocommit(m_db) != 0) ConnectionLimits::setWriting(m_db, false);
  releaseTurnIfDone();
  return rc;
}

void SqliteEngine::releaseTurnIfDone() {
  if (!m_db || sqlite3_get_autocommit(m_db) != 0) m_turn = WriterQueue::Turn();
}

void SqliteEngine::endWait() {
  if (!m_waiting) return;
  m_waiting = false;
  if (m_hooks.ended) m_hooks.ended();
}

bool SqliteEngine::inTransaction() {
  return m_db && sqlite3_get_autocommit(m_db) == 0;
}

bool SqliteEngine::begin(SqlBegin how) {
  const WaitScope wait(*this);
  // A file replaced or deleted under the path is followed before a read as before a write:
  // the new file is opened (and a board reads it whole, as its identity differs).
  if (how == SqlBegin::Read && m_db && !m_options.creationMode &&
      sqlite3_get_autocommit(m_db) != 0 && !stillNamesOpenFile())
    close();
  sqlite3* h = how == SqlBegin::Read ? handle() : writeHandle();
  if (sqlite3_get_autocommit(h) == 0) return false;
  switch (how) {
    case SqlBegin::Write:
      beginWrite(h, "BEGIN IMMEDIATE;");
      break;
    case SqlBegin::Exclusive:
      beginWrite(h, "BEGIN EXCLUSIVE;");
      break;
    case SqlBegin::Read:
      run(h, "BEGIN DEFERRED;");
      break;
  }
  return true;
}

void SqliteEngine::commit() {
  const WaitScope wait(*this);
  sqlite3* h = handle();
  if (endWrite("COMMIT;") != SQLITE_OK) throwSqlite(h);
}

void SqliteEngine::rollback() noexcept {
  if (m_db && sqlite3_get_autocommit(m_db) == 0) endWrite("ROLLBACK;");
  releaseTurnIfDone();
}

void SqliteEngine::execScript(const QString& sql) {
  const WaitScope wait(*this);
  sqlite3* db = writeHandle();
  const QByteArray text = sql.toUtf8();
  const bool own = sqlite3_get_autocommit(db) != 0;
  // Writers start with the write lock: the busy handler cannot wait for a transaction
  // that read first and then wants to write.
  if (own) beginWrite(db, "BEGIN IMMEDIATE;");
  const char* tail = text.constData();
  const char* end = tail + text.size();
  try {
    while (tail < end) {
      sqlite3_stmt* st = nullptr;
      const char* next = nullptr;
      if (sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), &st, &next) != SQLITE_OK)
        throwSqlite(db);
      tail = next;
      if (!st) continue;  // blank or comment only
      int rc;
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      }
      if (rc != SQLITE_DONE) {
        sqlite3_finalize(st);  // keeps the statement's error for throwSqlite
        throwSqlite(db);
      }
      sqlite3_finalize(st);
    }
    if (own && endWrite("COMMIT;") != SQLITE_OK) throwSqlite(db);
  } catch (...) {
    if (own) rollback();
    throw;
  }
}

namespace {
constexpr std::size_t kCachedStatements = 16;
}

sqlite3_stmt* SqliteEngine::cachedStatement(sqlite3* db, const QByteArray& text) {
  for (auto it = m_cached.begin(); it != m_cached.end(); ++it)
    if (it->first == text) {
      auto entry = *it;
      m_cached.erase(it);
      m_cached.push_back(entry);
      return entry.second;
    }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &st, nullptr) !=
      SQLITE_OK)
    throwSqlite(db);
  if (!st) throw AppError(tr("The query holds no statement."), kEngineError);
  if (m_cached.size() == kCachedStatements) {
    sqlite3_finalize(m_cached.front().second);
    m_cached.erase(m_cached.begin());
  }
  m_cached.emplace_back(text, st);
  return st;
}

void SqliteEngine::finalizeCached() {
  for (auto& entry : m_cached) sqlite3_finalize(entry.second);
  m_cached.clear();
}

SqlResult SqliteEngine::query(const QString& sql) {
  const WaitScope wait(*this);
  sqlite3* db = handle();
  sqlite3_stmt* st = cachedStatement(db, sql.toUtf8());
  // Reset whichever way the rows end, so a kept statement holds no lock.
  const auto reset = qScopeGuard([st] { sqlite3_reset(st); });
  SqlResult out;
  const int n = sqlite3_column_count(st);
  for (int i = 0; i < n; ++i) out.columns << QString::fromUtf8(sqlite3_column_name(st, i));
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    QVector<QVariant> row;
    row.reserve(n);
    for (int i = 0; i < n; ++i) row << columnValue(st, i);
    out.rows << std::move(row);
  }
  if (rc != SQLITE_DONE) throwSqlite(db);
  return out;
}

namespace {
// The cells straight from the engine: a text column becomes a QString once, no QVariant.
class SteppedCells : public SqlCells {
 public:
  explicit SteppedCells(sqlite3_stmt* st) : m_st(st) {}
  QVariant value(int column) const override { return columnValue(m_st, column); }
  QString text(int column) const override {
    if (sqlite3_column_type(m_st, column) != SQLITE_TEXT) return SqlCells::text(column);
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(m_st, column));
    return QString::fromUtf8(utf8, sqlite3_column_bytes(m_st, column));
  }

 private:
  sqlite3_stmt* m_st;
};
}  // namespace

void SqliteEngine::each(const QString& sql, const SqlColumnsTaker& columns,
                        const SqlRowTaker& row) {
  const WaitScope wait(*this);
  sqlite3* db = handle();
  sqlite3_stmt* st = cachedStatement(db, sql.toUtf8());
  const auto reset = qScopeGuard([st] { sqlite3_reset(st); });
  QStringList names;
  const int n = sqlite3_column_count(st);
  for (int i = 0; i < n; ++i) names << QString::fromUtf8(sqlite3_column_name(st, i));
  columns(names);
  const SteppedCells cells(st);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(cells);
  if (rc != SQLITE_DONE) throwSqlite(db);
}

std::unique_ptr<SqlStatement> SqliteEngine::prepare(const QString& sql) {
  const WaitScope wait(*this);
  sqlite3* h = handle();
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(h, text.constData(), -1, &st, nullptr) != SQLITE_OK) throwSqlite(h);
  if (!st) throw AppError(tr("The query holds no statement."), kEngineError);
  return std::make_unique<SqliteStatement>(*this, st, text);
}

qint64 SqliteEngine::lastInsertId() {
  return sqlite3_last_insert_rowid(handle());
}

bool SqliteEngine::canWrite() const {
  return CanWriteSharedFile(m_path);
}

QString SqliteEngine::describe() const {
  //: Names the database within other messages, as "The connection to %1 was lost."
  return tr("the shared file %1").arg(QFileInfo(m_path).absoluteFilePath());
}
