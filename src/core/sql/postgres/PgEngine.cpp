#include "core/sql/postgres/PgEngine.h"

#include <libpq-fe.h>

#include <QByteArray>
#include <QTimeZone>
#include <memory>
#include <utility>
#include <vector>

#include "core/platform/AppError.h"
#include "core/sql/engine/SqlBusyError.h"
#include "core/sql/postgres/PgAwait.h"
#include "core/sql/postgres/PgErrors.h"
#include "core/sql/postgres/PgValues.h"

namespace {
const QString kEngineError = QStringLiteral("EDatabaseError");

struct ResultDeleter {
  void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

QString trimmedMessage(const char* text) {
  return QString::fromUtf8(text).trimmed();
}

// Host, port and database of a URI, for messages; never the password.
QString serverOf(const QString& uri) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(uri.toUtf8().constData(), &error);
  if (error) PQfreemem(error);
  //: Stands for the server's address in messages when the URI cannot be read.
  if (!options) return QCoreApplication::translate("PgEngine", "(an unreadable URI)");
  QString host, port, db;
  for (PQconninfoOption* o = options; o->keyword; ++o) {
    if (!o->val) continue;
    const QByteArray k(o->keyword);
    if (k == "host" || (k == "hostaddr" && host.isEmpty())) host = QString::fromUtf8(o->val);
    if (k == "port") port = QString::fromUtf8(o->val);
    if (k == "dbname") db = QString::fromUtf8(o->val);
  }
  PQconninfoFree(options);
  if (host.isEmpty()) host = QStringLiteral("localhost");
  if (port.isEmpty()) port = QStringLiteral("5432");
  return host + QLatin1Char(':') + port + QLatin1Char('/') + db;
}

class PgStatement : public SqlStatement {
 public:
  PgStatement(PgEngine& engine, QString sql) : m_engine(engine), m_sql(std::move(sql)) {}
  // A refused row must leave the transaction usable, with the rows before it, as on the
  // file; the server aborts the whole transaction at a failed statement otherwise.
  void run(const QVector<QVariant>& values) override {
    const bool inside = m_engine.inTransaction();
    if (!inside) {
      m_engine.run(m_sql, values);
      return;
    }
    m_engine.run(QStringLiteral("SAVEPOINT pellora_row"), {});
    try {
      m_engine.run(m_sql, values);
    } catch (...) {
      if (m_engine.inTransaction())
        m_engine.run(QStringLiteral("ROLLBACK TO SAVEPOINT pellora_row"), {});
      throw;
    }
    m_engine.run(QStringLiteral("RELEASE SAVEPOINT pellora_row"), {});
  }

 private:
  PgEngine& m_engine;
  QString m_sql;
};
}  // namespace

QString NumberPlaceholders(const QString& sql) {
  QString out;
  out.reserve(sql.size() + 8);
  int n = 0;
  QChar quote;
  for (const QChar c : sql) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      quote = c;
    } else if (c == QLatin1Char('?')) {
      out += QLatin1Char('$') + QString::number(++n);
      continue;
    }
    out += c;
  }
  return out;
}

PgEngine::PgEngine(QString uri, const SqlOptions& options, const SqlWaitHooks& hooks,
                   const std::atomic<bool>& cancelled)
    : m_uri(std::move(uri)),
      m_options(options),
      m_hooks(hooks),
      m_cancelled(cancelled),
      m_server(serverOf(m_uri)) {}

PgEngine::~PgEngine() {
  close();
}

void PgEngine::close() {
  m_pendingBegin.clear();
  m_listening = false;
  if (m_conn) {
    {
      const std::lock_guard lock(m_cancelMutex);
      if (m_cancel) PQfreeCancel(m_cancel);
      m_cancel = nullptr;
    }
    PQfinish(m_conn);
    m_conn = nullptr;
  }
}

void PgEngine::interrupt() {
  const std::lock_guard lock(m_cancelMutex);
  if (!m_cancel) return;
  char error[256];
  (void)PQcancel(m_cancel, error, sizeof error);
}

pg_conn* PgEngine::connection() {
  // A reader or writer that is being stopped starts no new statement.
  if (m_cancelled)
    throw AppError(tr("The connection to the PostgreSQL server %1 was closed.").arg(m_server),
                   kEngineError, FailureKind::Busy);
  if (!m_conn) connect();
  return m_conn;
}

void PgEngine::connect() {
  // Defaults first: what the URI says overrides them.
  const char* keys[] = {"connect_timeout", "application_name", "client_encoding",
                        "keepalives_idle", "dbname",           nullptr};
  const QByteArray uri = m_uri.toUtf8();
  const char* values[] = {"10", "Pellora", "UTF8", "30", uri.constData(), nullptr};
  PGconn* c = PQconnectdbParams(keys, values, 1);
  if (!c)
    throw AppError(tr("Could not connect to the PostgreSQL server %1: out of memory").arg(m_server),
                   kServerUnreachable, FailureKind::Unreachable);
  if (PQstatus(c) != CONNECTION_OK) {
    const QString msg = trimmedMessage(PQerrorMessage(c));
    PQfinish(c);
    //: %1 is host:port/database, %2 the client library's own message.
    throw AppError(tr("Could not connect to the PostgreSQL server %1: %2").arg(m_server, msg),
                   kServerUnreachable, FailureKind::Unreachable);
  }
  m_conn = c;
  {
    const std::lock_guard lock(m_cancelMutex);
    m_cancel = PQgetCancel(c);
  }
  // Date-times in the program's text and the client's own time zone, so LOCALTIMESTAMP is
  // the local time of the board; a stalled client must not hold every writer.
  const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
  const QString setup =
      QStringLiteral(
          "SET DateStyle = 'ISO, YMD'; SET standard_conforming_strings = on; "
          "SET idle_in_transaction_session_timeout = '60s'; SET lock_timeout = '") +
      // The server's 0 is no limit, as a negative wait is here; 0 here is "do not wait".
      QString::number(m_options.busyTimeoutMs < 0 ? 0 : qMax(1, m_options.busyTimeoutMs)) +
      QStringLiteral("ms'; ") +
      (zone.isEmpty() ? QString()
                      : QStringLiteral("SET TimeZone = '") +
                            QString(zone).replace(QLatin1Char('\''), QStringLiteral("''")) +
                            QStringLiteral("';")) +
      // A reader that may not write: the server refuses any write of its transactions.
      (m_options.readOnly ? QStringLiteral(" SET default_transaction_read_only = on;") : QString());
  m_lockTimeoutMs = m_options.busyTimeoutMs;
  Result r(PQexec(m_conn, setup.toUtf8().constData()));
  if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) fail(r.get());
}

void PgEngine::followLockTimeout() {
  // The wait limit may change between statements (the error log waits less).
  if (!m_conn || m_lockTimeoutMs == m_options.busyTimeoutMs || inTransaction()) return;
  m_lockTimeoutMs = m_options.busyTimeoutMs;
  const QByteArray set = "SET lock_timeout = '" +
                         QByteArray::number(m_lockTimeoutMs < 0 ? 0 : qMax(1, m_lockTimeoutMs)) +
                         "ms'";
  Result r(PQexec(m_conn, set.constData()));
  if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) fail(r.get());
}

void PgEngine::fail(const PGresult* result) {
  const QString message = trimmedMessage(result ? PQresultErrorMessage(result) : "");
  fail(message.isEmpty() && m_conn ? trimmedMessage(PQerrorMessage(m_conn)) : message,
       PgStateOf(result));
}

void PgEngine::fail(const QString& serverMessage, const QByteArray& state) {
  const bool lost = m_conn && PQstatus(m_conn) == CONNECTION_BAD;
  if (lost) close();
  const FailureKind kind = PgFailureKind(state, lost);
  //: %1 is the server's own message, %2 host:port/database.
  const QString message = tr("%1 (PostgreSQL server %2)").arg(serverMessage, m_server);
  if (kind == FailureKind::Busy) throw SqlBusyError(message, QString::fromLatin1(state));
  throw AppError(message, kEngineError, kind, QString::fromLatin1(state));
}

QByteArray PgEngine::withBegin(const QByteArray& sql) {
  if (m_pendingBegin.isEmpty()) return sql;
  QByteArray text = m_pendingBegin + ';' + sql;
  m_pendingBegin.clear();
  return text;
}

void PgEngine::sendBegin() {
  if (m_pendingBegin.isEmpty()) return;
  PGconn* c = connection();
  const QByteArray begin = std::exchange(m_pendingBegin, QByteArray());
  Result r(exec(c, begin));
  if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) fail(r.get());
}

void PgEngine::simple(const char* sql) {
  PGconn* c = connection();
  Result r(exec(c, withBegin(QByteArray(sql))));
  const auto status = PQresultStatus(r.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail(r.get());
}

bool PgEngine::inTransaction() {
  if (!m_pendingBegin.isEmpty()) return true;
  return m_conn && PQtransactionStatus(m_conn) != PQTRANS_IDLE &&
         PQtransactionStatus(m_conn) != PQTRANS_UNKNOWN;
}

bool PgEngine::begin(SqlBegin how) {
  connection();
  if (inTransaction()) return false;
  followLockTimeout();
  // One snapshot for every read of a refresh.
  m_pendingBegin =
      how == SqlBegin::Read ? "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY" : "BEGIN";
  return true;
}

void PgEngine::commit() {
  if (!m_pendingBegin.isEmpty()) {
    m_pendingBegin.clear();  // nothing was sent, nothing to commit
    return;
  }
  simple("COMMIT");
}

void PgEngine::rollback() noexcept {
  if (!m_pendingBegin.isEmpty()) {
    m_pendingBegin.clear();
    return;
  }
  if (inTransaction()) PQclear(PQexec(m_conn, "ROLLBACK"));
}

void PgEngine::execScript(const QString& sql) {
  // Outside a transaction the statements of one text already run as one transaction on
  // the server, committed with the last of them or rolled back at the first failure.
  againAfterShutdown([&] {
    PGconn* c = connection();
    followLockTimeout();
    Result r(exec(c, withBegin(sql.toUtf8())));
    const auto status = PQresultStatus(r.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY)
      fail(r.get());
  });
}

pg_result* PgEngine::exec(pg_conn* c, const QByteArray& sql) {
  return PQsendQuery(c, sql.constData()) == 1 ? awaitResult(c) : nullptr;
}

pg_result* PgEngine::awaitResult(pg_conn* c) {
  return PgAwaitResult(c, m_hooks, m_waiting);
}

template <class F>
auto PgEngine::againAfterShutdown(F&& f, bool reads) -> decltype(f()) {
  // Only a statement that opens its own exchange on an idle connection is sent again: one
  // inside a transaction would lose what came before it.
  // Nor one of a connection that listens: a new one would not, and nobody would know.
  const bool fresh = m_conn && !m_listening && PQtransactionStatus(m_conn) == PQTRANS_IDLE;
  const QByteArray pendingBegin = m_pendingBegin;
  try {
    return f();
  } catch (const AppError& e) {
    // The server ended the session (a restart, a colleague's pg_terminate_backend) before
    // it ran the statement, or the statement only reads: sent once more on a new connection.
    const bool shutdown = e.code().startsWith(QLatin1String("57P"));
    if (!fresh || m_conn || e.kind() != FailureKind::Unreachable || !(shutdown || reads)) throw;
    m_pendingBegin = pendingBegin;
    try {
      return f();
    } catch (const AppError&) {
      // No connection: the BEGIN was never sent, and must not open the next caller's.
      if (!m_conn) m_pendingBegin.clear();
      throw;
    }
  }
}

void PgEngine::execThenCommit(const QString& sql) {
  if (!inTransaction()) {
    execScript(sql);
    return;
  }
  // The server skips what follows a failed statement, COMMIT included.
  PGconn* c = connection();
  Result r(exec(c, withBegin((sql + QStringLiteral(";COMMIT")).toUtf8())));
  const auto status = PQresultStatus(r.get());
  if (status != PGRES_COMMAND_OK || inTransaction()) {
    const QString msg = trimmedMessage(PQresultErrorMessage(r.get()));
    const QByteArray code = PgStateOf(r.get());
    rollback();
    fail(msg.isEmpty() ? tr("The transaction was not committed.") : msg, code);
  }
}

SqlResult PgEngine::run(const QString& sql, const QVector<QVariant>& values) {
  return againAfterShutdown([&] { return runOnce(sql, values); }, PgOnlyReads(sql));
}

SqlResult PgEngine::runOnce(const QString& sql, const QVector<QVariant>& values) {
  PGconn* c = connection();
  followLockTimeout();
  // The extended protocol takes one statement: a pending BEGIN goes first on its own.
  sendBegin();
  std::vector<std::optional<QByteArray>> texts;
  texts.reserve(values.size());
  for (const QVariant& v : values) texts.push_back(textOf(v));
  std::vector<const char*> params;
  for (const auto& t : texts) params.push_back(t ? t->constData() : nullptr);
  const QByteArray text = NumberPlaceholders(sql).toUtf8();
  const bool sent = PQsendQueryParams(c, text.constData(), static_cast<int>(params.size()), nullptr,
                                      params.data(), nullptr, nullptr, 0) == 1;
  Result r(sent ? awaitResult(c) : nullptr);
  const auto status = PQresultStatus(r.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail(r.get());
  SqlResult out;
  const int cols = PQnfields(r.get());
  const int rows = PQntuples(r.get());
  for (int i = 0; i < cols; ++i) out.columns << QString::fromUtf8(PQfname(r.get(), i));
  out.rows.reserve(rows);
  for (int row = 0; row < rows; ++row) {
    QVector<QVariant> line;
    line.reserve(cols);
    for (int col = 0; col < cols; ++col) line << cellValue(r.get(), row, col);
    out.rows << std::move(line);
  }
  return out;
}

SqlResult PgEngine::query(const QString& sql) {
  // Single statements only: the extended protocol refuses a second one.
  return run(sql, {});
}

std::unique_ptr<SqlStatement> PgEngine::prepare(const QString& sql) {
  connection();
  return std::make_unique<PgStatement>(*this, sql);
}

qint64 PgEngine::lastInsertId() {
  // lastval() fails when the insert drew no key; inside a transaction that failure must
  // not abort the rest of it.
  const bool inside = inTransaction();
  if (inside) simple("SAVEPOINT pellora_lastval");
  PGconn* c = connection();
  Result r(PQexec(c, "SELECT lastval()"));
  qint64 id = 0;
  if (PQresultStatus(r.get()) == PGRES_TUPLES_OK && PQntuples(r.get()) == 1)
    id = QByteArray(PQgetvalue(r.get(), 0, 0)).toLongLong();
  else if (PQstatus(c) == CONNECTION_BAD)
    fail(r.get());
  if (inside)
    simple(id ? "RELEASE SAVEPOINT pellora_lastval" : "ROLLBACK TO SAVEPOINT pellora_lastval");
  return id;
}

QString PgEngine::describe() const {
  //: Names the database within other messages, as "The connection to %1 was lost."
  return tr("the PostgreSQL server %1").arg(m_server);
}
