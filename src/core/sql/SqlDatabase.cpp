#include "core/sql/SqlDatabase.h"

#include <sqlite3.h>

#include <QByteArray>
#include <algorithm>
#include <thread>

#include "core/platform/AppError.h"
#include "core/sql/SqlAccess.h"
#include "core/sql/SqlBusyError.h"

namespace {
const QString kEngineError = QStringLiteral("EDatabaseError");

// Runs one pragma that answers a single text and returns that text.
QString pragmaText(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) throwSqlite(db);
  QString out;
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  } else if (rc != SQLITE_DONE) {
    const QString msg = engineMessage(db);
    sqlite3_finalize(st);
    throw AppError(msg, kEngineError);
  }
  sqlite3_finalize(st);
  return out;
}
}  // namespace

QString engineMessage(sqlite3* db) {
  QString msg = QString::fromUtf8(sqlite3_errmsg(db));
  if (sqlite3_errcode(db) == SQLITE_NOTADB)
    msg += QStringLiteral(" (") + QString::fromUtf8(sqlite3_db_filename(db, "main")) +
           QLatin1Char(')');
  return msg;
}

namespace {
// UPPER as the program upper-cases: every letter, not only a to z, so a search for
// "müller" finds "Müller".
void unicodeUpper(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(context);
    return;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const QByteArray upper = QString::fromUtf8(text, sqlite3_value_bytes(argv[0])).toUpper().toUtf8();
  sqlite3_result_text(context, upper.constData(), static_cast<int>(upper.size()), SQLITE_TRANSIENT);
}

void registerFunctions(sqlite3* db) {
  if (sqlite3_create_function_v2(db, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                 &unicodeUpper, nullptr, nullptr, nullptr) != SQLITE_OK)
    throwSqlite(db);
}
}  // namespace

[[noreturn]] void throwSqlite(sqlite3* db, const QString& fallback) {
  QString msg = db ? engineMessage(db) : fallback;
  if (msg.isEmpty()) msg = fallback;
  const int code = db ? (sqlite3_errcode(db) & 0xff) : SQLITE_OK;
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED) throw SqlBusyError(msg);
  throw AppError(msg, kEngineError);
}

SqlDatabase::~SqlDatabase() {
  close();
}

void SqlDatabase::setFileName(const QString& path) {
  if (path != fileName_) close();
  fileName_ = path;
}

void SqlDatabase::close() {
  identity_.reset();
  if (db_) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
  turn_ = WriterQueue::Turn();  // after the close has rolled back what was open
}

void SqlAccess::throwBusy() {
  throw AppError(QStringLiteral("The shared file is busy; try again in a moment."), kEngineError);
}

sqlite3* SqlDatabase::handle() {
  if (!db_) open();
  return db_;
}

void SqlDatabase::open() {
  if (fileName_.isEmpty())
    throw AppError(QStringLiteral("No database file name is set."), kEngineError);
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (creationMode_) flags |= SQLITE_OPEN_CREATE;
  sqlite3* db = nullptr;
  const QByteArray path = fileName_.toUtf8();
  if (sqlite3_open_v2(path.constData(), &db, flags, nullptr) != SQLITE_OK) {
    const QString msg =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    sqlite3_close_v2(db);
    throw AppError(msg + QStringLiteral(" (") + fileName_ + QLatin1Char(')'), kEngineError);
  }
  try {
    sqlite3_extended_result_codes(db, 0);
    // Many clients write the shared file; a writer waits its turn instead of failing.
    sqlite3_busy_handler(db, &SqlDatabase::onBusy, this);
    if (creationMode_) pragmaText(db, "PRAGMA locking_mode=EXCLUSIVE;");
    // WAL does not work on a network share; insist on the rollback journal.
    const QString mode = pragmaText(db, "PRAGMA journal_mode=DELETE;");
    if (mode.compare(QStringLiteral("delete"), Qt::CaseInsensitive) != 0)
      throw AppError(
          QStringLiteral(
              "The database could not be switched to journal mode DELETE (it reports \"") +
              mode + QStringLiteral("\")."),
          kEngineError);
    pragmaText(db, "PRAGMA synchronous=FULL;");
    registerFunctions(db);
  } catch (...) {
    endWait();
    sqlite3_close_v2(db);
    throw;
  }
  endWait();
  db_ = db;
  identity_ = IdentityOf(fileName_);
}

bool SqlDatabase::stillNamesOpenFile() const {
  if (!db_) return true;
  return identity_.has_value() && IdentityOf(fileName_) == identity_;
}

int SqlDatabase::onBusy(void* self, int count) {
  auto* d = static_cast<SqlDatabase*>(self);
  if (count == 0) {
    d->waitStart_ = std::chrono::steady_clock::now();
    d->startWait();
  }
  if (!d->keepWaiting(d->waitStart_)) return 0;
  // Quick retries first: a writer in its turn mostly waits for a reader to finish.
  const auto pause = std::chrono::milliseconds(std::min(20, 1 << std::min(count, 5)));
  std::this_thread::sleep_for(pause);
  return 1;
}

void SqlDatabase::startWait() {
  if (waiting_) return;
  waiting_ = true;
  if (hooks_.started) hooks_.started();
}

bool SqlDatabase::keepWaiting(std::chrono::steady_clock::time_point since) {
  if (cancelled_) return false;
  const auto waited = std::chrono::steady_clock::now() - since;
  if (busyTimeoutMs_ >= 0 && waited >= std::chrono::milliseconds(busyTimeoutMs_)) return false;
  if (hooks_.waiting) hooks_.waiting();
  return true;
}

void SqlDatabase::endWait() {
  if (!waiting_) return;
  waiting_ = false;
  if (hooks_.ended) hooks_.ended();
}

void SqlDatabase::beginWrite(sqlite3* db, const char* begin) {
  // A creation connection holds the file alone anyway; a turn left from a transaction the
  // engine ended by itself is still this writer's.
  if (!creationMode_ && !turn_.isQueued()) {
    const auto since = std::chrono::steady_clock::now();
    WriterQueue::WaitControl control;
    control.queued = [this] { startWait(); };
    control.keepWaiting = [this, since] { return keepWaiting(since); };
    bool gaveUp = false;
    turn_ = WriterQueue::take(fileName_, control, gaveUp);
    if (gaveUp) throw SqlBusyError(QStringLiteral("database is locked"));
  }
  if (sqlite3_exec(db, begin, nullptr, nullptr, nullptr) != SQLITE_OK) {
    releaseTurnIfDone();
    throwSqlite(db);
  }
}

int SqlDatabase::endWrite(sqlite3* db, const char* sql) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  releaseTurnIfDone();
  return rc;
}

void SqlDatabase::releaseTurnIfDone() {
  if (!db_ || sqlite3_get_autocommit(db_) != 0) turn_ = WriterQueue::Turn();
}

bool SqlDatabase::inTransaction() {
  return db_ && sqlite3_get_autocommit(db_) == 0;
}

void SqlDatabase::execScript(const QString& sql) {
  const SqlAccess::WaitScope wait(*this);
  sqlite3* db = SqlAccess::handle(*this);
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
    if (own && endWrite(db, "COMMIT;") != SQLITE_OK) throwSqlite(db);
  } catch (...) {
    if (own && sqlite3_get_autocommit(db) == 0) endWrite(db, "ROLLBACK;");
    throw;
  }
}
