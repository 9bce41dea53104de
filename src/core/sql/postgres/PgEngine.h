#pragma once

#include <QCoreApplication>
#include <atomic>
#include <mutex>

#include "core/sql/engine/SqlEngine.h"

struct pg_conn;
struct pg_result;
struct pg_cancel;

// A PostgreSQL server, reached through libpq with the location's URI. Pellora stores no
// password: libpq's own ways serve (~/.pgpass, PGPASSFILE, peer or GSSAPI). It connects
// lazily, on the first statement; a lost connection is dropped, so the next statement
// connects again.
class PgEngine : public SqlEngine {
  Q_DECLARE_TR_FUNCTIONS(PgEngine)

 public:
  // The options and cancel flag belong to the database and outlive the engine.
  PgEngine(QString uri, const SqlOptions& options, const SqlWaitHooks& hooks,
           const std::atomic<bool>& cancelled);
  ~PgEngine() override;
  PgEngine(const PgEngine&) = delete;
  PgEngine& operator=(const PgEngine&) = delete;

  void close() override;
  bool isOpen() const override { return m_conn != nullptr; }
  void execScript(const QString& sql) override;
  SqlResult query(const QString& sql) override;
  std::unique_ptr<SqlStatement> prepare(const QString& sql) override;
  bool inTransaction() override;
  bool begin(SqlBegin how) override;
  void commit() override;
  void rollback() noexcept override;
  void execThenCommit(const QString& sql) override;
  qint64 lastInsertId() override;
  QStringList tableNames() override;
  QList<QPair<QString, QString>> columnList(const QString& table) override;
  QString identifier(const QString& name) const override;
  QString currentLocalTime() const override;
  QString storedBoolean(bool value) const override {
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
  }
  QString likePatternEnd() const override { return QStringLiteral(" ESCAPE ''"); }
  SqlCapabilities capabilities() const override {
    SqlCapabilities c;
    c.tablesMadeInPlace = true;
    c.pushes = true;
    return c;
  }
  void createTables() override;
  void upgradeTables() override;
  bool trimsJournal() override;
  WriterMarks writerMarks() override;
  void interrupt() override;
  bool isWaiting() const override { return m_waiting; }
  void continueKeys(const QString& table, const QString& column, qint64 highest) override;
  void listen(const QStringList& channels) override;
  int pushSocket() override;
  bool takePushes(QStringList& arrived) override;
  QString describe() const override;
  QString waitNotice() const override { return tr("Waiting for the database server..."); }

  // Runs a statement with `?` placeholders and bound values; for this engine's statements.
  SqlResult run(const QString& sql, const QVector<QVariant>& values);

 private:
  pg_conn* connection();  // connects on first use; throws AppError
  void connect();
  // Throws the server's message for a failed call, naming the server, of the kind its
  // SQLSTATE says; drops a connection that was lost so the next statement connects again.
  [[noreturn]] void fail(const pg_result* result);
  [[noreturn]] void fail(const QString& serverMessage, const QByteArray& state);
  // Runs f; when the connection was lost before anything of a transaction was sent, runs
  // it once more on a new connection (see the definition for which statements may).
  template <class F>
  auto againAfterShutdown(F&& f, bool reads = false) -> decltype(f());
  SqlResult runOnce(const QString& sql, const QVector<QVariant>& values);
  // Sets the server's lock wait to the options' when they changed since.
  void followLockTimeout();
  void simple(const char* sql);
  // Sends a statement and waits for its result, telling the wait hooks of a long wait;
  // null when it could not be sent.
  pg_result* exec(pg_conn* c, const QByteArray& sql);
  pg_result* awaitResult(pg_conn* c);
  // A BEGIN goes to the server with the statement that follows it, one exchange fewer.
  QByteArray withBegin(const QByteArray& sql);
  void sendBegin();
  QString m_uri;
  const SqlOptions& m_options;
  const SqlWaitHooks& m_hooks;
  const std::atomic<bool>& m_cancelled;
  bool m_waiting = false;  // a statement has waited long enough to be told
  pg_conn* m_conn = nullptr;
  QByteArray m_pendingBegin;  // begun, not yet sent
  int m_lockTimeoutMs = 0;    // the wait the connection was last told
  void addTextLimits(const QString& setup);
  bool m_listening = false;  // the connection listens for pushes
  int m_trimsJournal = -1;   // asked once per database: -1 not yet
  std::mutex m_cancelMutex;  // guards m_cancel: interrupt() comes from any thread
  pg_cancel* m_cancel = nullptr;
  QString m_server;  // host, port and database, for messages
};

// `?` placeholders outside quotes become `$1`, `$2`, ...
QString NumberPlaceholders(const QString& sql);
