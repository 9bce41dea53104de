#include "core/sql/sqlite/SharedFileSetup.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include "core/platform/AppError.h"
#include "core/sql/sqlite/SqliteEngine.h"
#include "core/sql/sqlite/SqliteValues.h"

namespace {
const QString kEngineError = QStringLiteral("EDatabaseError");

// Files made by earlier versions lack the index that finds a group's members by user: the
// journal pass would walk every member of the group. Added once by the first client that
// can write the file, without waiting for a lock; a client that cannot write reads
// without it, and older clients ignore it.
void addMissingIndexes(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db,
                         "SELECT (SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND "
                         "name = 'GroupMembers' COLLATE NOCASE), (SELECT COUNT(*) FROM "
                         "sqlite_master WHERE name = 'GroupMembersGroupUser');",
                         -1, &st, nullptr) != SQLITE_OK)
    return;  // no database at all: the first statement says so
  const bool missing = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) > 0 &&
                       sqlite3_column_int(st, 1) == 0;
  sqlite3_finalize(st);
  if (!missing) return;
  sqlite3_busy_handler(db, nullptr, nullptr);
  sqlite3_exec(db,
               "CREATE INDEX IF NOT EXISTS GroupMembersGroupUser ON GroupMembers (GroupID, "
               "UserID);",
               nullptr, nullptr, nullptr);
}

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

void setUpSharedFile(sqlite3* db, bool creationMode, bool readOnly) {
  if (creationMode) pragmaText(db, "PRAGMA locking_mode=EXCLUSIVE;");
  // A reader that may not write only asks.
  const QString mode =
      pragmaText(db, readOnly ? "PRAGMA journal_mode;" : "PRAGMA journal_mode=DELETE;");
  if (mode.compare(QStringLiteral("delete"), Qt::CaseInsensitive) != 0)
    //: DELETE is the name of the mode; %1 the mode the engine reports instead.
    throw AppError(QCoreApplication::translate(
                       "SharedFileSetup",
                       "The database could not be switched to journal mode DELETE (it reports "
                       "\"%1\").")
                       .arg(mode),
                   kEngineError);
  pragmaText(db, "PRAGMA synchronous=FULL;");
  registerFunctions(db);
  if (!creationMode && !readOnly) addMissingIndexes(db);
}

bool SharedFileInWalMode(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;  // opening it tells why
  const QByteArray head = file.read(20);
  return head.size() == 20 && head.startsWith("SQLite format 3") &&
         (head[18] == 2 || head[19] == 2);
}
