#include "core/sql/sqlite/SqliteErrors.h"

#include <sqlite3.h>

#include <QCoreApplication>

#include "core/sql/engine/SqlBusyError.h"
#include "core/sql/sqlite/ConnectionLimits.h"

namespace {
const QString kEngineError = QStringLiteral("EDatabaseError");
}  // namespace

QString engineMessage(sqlite3* db) {
  QString msg = QString::fromUtf8(sqlite3_errmsg(db));
  if (sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK)
    return QCoreApplication::translate(
               "SqliteErrors",
               "The shared file holds a change that a client left unfinished, which a read-only "
               "board cannot undo. The next board that can write the file does so (%1)")
        .arg(QString::fromUtf8(sqlite3_db_filename(db, "main")));
  if (sqlite3_errcode(db) == SQLITE_NOTADB)
    msg += QStringLiteral(" (") + QString::fromUtf8(sqlite3_db_filename(db, "main")) +
           QLatin1Char(')');
  return ConnectionLimits::explain(db, msg);
}

FailureKind failureKindOf(int extendedCode) {
  switch (extendedCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return FailureKind::Busy;
    case SQLITE_READONLY:
      // The file was replaced under the open connection: the next try opens the new one.
      if (extendedCode == SQLITE_READONLY_DBMOVED) return FailureKind::Busy;
      // Another board will finish it: a reader waits for that as for a share that is away.
      if (extendedCode == SQLITE_READONLY_ROLLBACK) return FailureKind::Unreachable;
      return FailureKind::Refused;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
      // A share that went away, or a folder not mounted yet.
      return FailureKind::Unreachable;
    default:
      return FailureKind::Refused;
  }
}

[[noreturn]] void throwSqlite(sqlite3* db, const QString& fallback) {
  QString msg = db ? engineMessage(db) : fallback;
  if (msg.isEmpty()) msg = fallback;
  const int code = db ? sqlite3_extended_errcode(db) : SQLITE_OK;
  const FailureKind kind = failureKindOf(code);
  if (kind == FailureKind::Busy) throw SqlBusyError(msg, QString::number(code));
  throw AppError(msg, kEngineError, kind, QString::number(code));
}
