#pragma once

#include <QCoreApplication>
#include <atomic>
#include <chrono>

#include "core/platform/AppError.h"
#include "core/sql/engine/SqlEngine.h"
#include "core/sql/sqlite/ConnectionLimits.h"
#include "core/sql/sqlite/SqliteErrors.h"
#include "core/sql/sqlite/WriterQueue.h"

struct sqlite3;
struct sqlite3_stmt;

// The shared database file. It opens lazily, on the first statement, so pointing it at a
// path never fails; the statement that needs it reports what is wrong with the file.
class SqliteEngine : public SqlEngine {
  Q_DECLARE_TR_FUNCTIONS(SqliteEngine)

 public:
  // The options, hooks and cancel flag belong to the database and outlive the engine.
  SqliteEngine(QString path, const SqlOptions& options, const SqlWaitHooks& hooks,
               const std::atomic<bool>& cancelled);
  ~SqliteEngine() override;
  SqliteEngine(const SqliteEngine&) = delete;
  SqliteEngine& operator=(const SqliteEngine&) = delete;

  void close() override;
  bool isOpen() const override { return m_db != nullptr; }
  void execScript(const QString& sql) override;
  SqlResult query(const QString& sql) override;
  void each(const QString& sql, const SqlColumnsTaker& columns, const SqlRowTaker& row) override;
  std::unique_ptr<SqlStatement> prepare(const QString& sql) override;
  bool inTransaction() override;
  bool begin(SqlBegin how) override;
  void commit() override;
  void rollback() noexcept override;
  qint64 lastInsertId() override;
  QStringList tableNames() override;
  QList<QPair<QString, QString>> columnList(const QString& table) override;
  QString identifier(const QString& name) const override;
  QString currentLocalTime() const override;
  SqlCapabilities capabilities() const override {
    SqlCapabilities c;
    c.oneFile = true;
    return c;
  }
  QHash<QString, qint64> keysGiven() override;
  void continueKeys(const QString& table, const QString& column, qint64 highest) override;
  bool stillNamesOpenFile() const override;
  std::optional<FileIdentity> openFile() const override { return m_identity; }
  bool isWaiting() const override { return m_waiting; }
  QStringList codeOnTables(const QStringList& tables, int limit) override;
  QString describe() const override;
  QString waitNotice() const override { return tr("Waiting for the shared file..."); }
  bool canWrite() const override;
  QString movedTo() override;

  // The open handle for this engine's own files; opens on first use. Refuses a statement
  // from inside the connection's own wait for a lock: the engine must not be re-entered.
  sqlite3* handle();
  // The same for a statement that may write: outside a transaction the connection first
  // follows the path to the file it names now. A file replaced under the path (a restore)
  // is opened anew, so the write lands in the file the path names; a deleted one refuses
  // the write instead of changing a file nobody will read again.
  sqlite3* writeHandle();
  // Counts the opens: a statement prepared on an earlier connection is prepared again.
  quint64 generation() const { return m_generation; }
  // Ends the wait hooks of the statements run inside its scope.
  class WaitScope {
   public:
    explicit WaitScope(SqliteEngine& e) : m_e(e) {}
    ~WaitScope() { m_e.endWait(); }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

   private:
    SqliteEngine& m_e;
  };

 private:
  // The note a move leaves in the file (the table PelloraMoved and the new location), read
  // on the handle given, inside whatever transaction it holds; empty without one.
  static QString movedNote(sqlite3* db);
  void open();
  static int onBusy(void* self, int count);
  void endWait();
  void startWait();
  bool keepWaiting(std::chrono::steady_clock::time_point since);
  void followPathForWrite();
  // A statement of query(), kept prepared on the connection: the board's poll runs the
  // same few texts again and again.
  sqlite3_stmt* cachedStatement(sqlite3* db, const QByteArray& text);
  void finalizeCached();
  // Begins a write transaction with `begin`, in this connection's turn among every
  // client's writers (throws SqlBusyError when the wait runs out).
  void beginWrite(sqlite3* db, const char* begin);
  // Ends the transaction with `sql` (COMMIT or ROLLBACK), passing the turn on; returns
  // the engine's answer.
  int endWrite(const char* sql);
  // Passes the turn on once no transaction is open any more.
  void releaseTurnIfDone();
  QString m_path;
  const SqlOptions& m_options;
  const SqlWaitHooks& m_hooks;
  const std::atomic<bool>& m_cancelled;
  sqlite3* m_db = nullptr;
  std::vector<std::pair<QByteArray, sqlite3_stmt*>> m_cached;  // most recently used last
  ConnectionLimits m_limits;
  quint64 m_generation = 0;
  bool m_fileGone = false;  // a write found the path empty
  WriterQueue::Turn m_turn;
  std::optional<FileIdentity> m_identity;
  bool m_waiting = false;
  std::chrono::steady_clock::time_point m_waitStart;
};
