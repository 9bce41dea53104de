#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "core/platform/AppError.h"
#include "core/platform/FileIdentity.h"

// The error type of a database server that could not be reached.
inline const QString kServerUnreachable = QStringLiteral("EServerUnreachable");

// The rows of one statement, read whole: results here are small.
struct SqlResult {
  QStringList columns;
  QVector<QVector<QVariant>> rows;
};

// The row a statement stands on while its rows are stepped: read inside the step, never
// kept. Values read as query() reads them.
class SqlCells {
 public:
  virtual ~SqlCells() = default;
  virtual QVariant value(int column) const = 0;
  // The value as text (a number as its digits), empty for NULL: the text of value().
  virtual QString text(int column) const {
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
  }
};

// Takes the column names of a statement, once before its first row.
using SqlColumnsTaker = std::function<void(const QStringList& columns)>;
// Takes one row of a statement.
using SqlRowTaker = std::function<void(const SqlCells& row)>;

// One statement with `?` placeholders, prepared once and run many times.
class SqlStatement {
 public:
  virtual ~SqlStatement() = default;
  // Binds every placeholder in order: NULL, bool, integer, double, date-time or text.
  virtual void run(const QVector<QVariant>& values) = 0;
};

// How a transaction begins. Write takes the write lock at once (a reader that later wants
// to write cannot wait its turn); Exclusive also keeps readers out; Read sees one state.
enum class SqlBegin { Write, Exclusive, Read };

// Called on the connection's thread while a statement waits for another client's lock.
struct SqlWaitHooks {
  std::function<void()> started;
  std::function<void()> waiting;
  std::function<void()> ended;
};

// The settings a connection takes before it opens.
struct SqlOptions {
  bool creationMode = false;  // a file engine makes the file and holds it exclusively
  bool readOnly = false;      // never writes, not even an index the file lacks
  int busyTimeoutMs = 30000;
};

// What an engine can do: asked instead of which engine it is.
struct SqlCapabilities {
  // The location names one file: it has an identity, may be replaced under the path, is
  // copied to a server whole and may be moved away from.
  bool oneFile = false;
  // The tables are made inside the database on the first start (a server), rather than the
  // database made whole from the shipped script (a file).
  bool tablesMadeInPlace = false;
  // Tells of committed changes as they commit (listen, pushSocket, takePushes).
  bool pushes = false;
};

// One engine behind the query layer: the shared file or a database server. Every
// statement of the program reaches the database through this. Used on one thread.
class SqlEngine {
  Q_DECLARE_TR_FUNCTIONS(SqlEngine)

 public:
  virtual ~SqlEngine() = default;

  virtual void close() = 0;
  virtual bool isOpen() const = 0;

  // Runs every statement of the text in order, all of it or none of it.
  virtual void execScript(const QString& sql) = 0;
  // Reads every row of one statement.
  virtual SqlResult query(const QString& sql) = 0;
  // Steps through the rows of one statement without holding them: for results as large as
  // the office. The takers must not run statements on the same engine meanwhile (the
  // statement under way may be kept for reuse).
  virtual void each(const QString& sql, const SqlColumnsTaker& columns, const SqlRowTaker& row);
  virtual std::unique_ptr<SqlStatement> prepare(const QString& sql) = 0;

  virtual bool inTransaction() = 0;
  // Begins a transaction unless one is open; false when it joined the open one.
  virtual bool begin(SqlBegin how) = 0;
  virtual void commit() = 0;
  virtual void rollback() noexcept = 0;
  // Runs the text as the last steps of the open transaction and commits it. A server gets
  // both in one exchange, so a lock the text takes is held only while the server works,
  // never while a reply crosses the network to a client that may be slow to run.
  virtual void execThenCommit(const QString& sql) {
    execScript(sql);
    commit();
  }

  // The key the connection's last insert drew.
  virtual qint64 lastInsertId() = 0;
  // The tables of the schema as the engine spells them, and a table's columns in order:
  // name and declared type (upper case). columnList is empty for a missing table.
  virtual QStringList tableNames() = 0;
  virtual QList<QPair<QString, QString>> columnList(const QString& table) = 0;
  // An identifier in SQL text, as the engine matches it to the schema.
  virtual QString identifier(const QString& name) const = 0;
  // A boolean as a status write stores it: the file keeps -1 for true, as its first
  // clients wrote it; a server takes only real booleans.
  virtual QString storedBoolean(bool value) const {
    return value ? QStringLiteral("'-1'") : QStringLiteral("'0'");
  }
  // What follows a LIKE pattern so that a backslash in it is a plain character.
  virtual QString likePatternEnd() const { return QString(); }
  // The current local time in the program's date-time text, as an SQL expression.
  virtual QString currentLocalTime() const = 0;

  // A file engine: whether the location still names the open file; the file open.
  virtual bool stillNamesOpenFile() const { return true; }
  virtual std::optional<FileIdentity> openFile() const { return std::nullopt; }

  // Where the office moved this database to, as the note the move left in it says; empty
  // while it was not moved. Only a shared file is ever moved away from (to a server).
  virtual QString movedTo() { return QString(); }

  // Whether this client may write here at all. A file answers from its permissions and its
  // folder's; a server grants or refuses each write itself, so it answers true.
  virtual bool canWrite() const { return true; }
  virtual SqlCapabilities capabilities() const = 0;
  // Keys carry on across a copy. The highest key each table ever gave, deleted rows
  // included, as far as the engine keeps it (by upper-case table name); and making a table's
  // key go on above `highest` (from 1 when it is 0), in the open transaction.
  virtual QHash<QString, qint64> keysGiven() { return {}; }
  virtual void continueKeys(const QString& table, const QString& column, qint64 highest) = 0;
  // Makes the tables in one transaction, where they are made in place.
  virtual void createTables() {
    //: %1 names the database, as "the shared file /srv/board.db".
    throw AppError(tr("The tables of %1 are made with the database itself.").arg(describe()));
  }

  // Brings tables an earlier version made in place up to this version's, where this login
  // may change them (their owner); otherwise leaves them as they are.
  virtual void upgradeTables() {}

  // Whether the database keeps its journal short by itself, so a writer only appends.
  virtual bool trimsJournal() { return false; }
  // Where the writers running now stand, for a reader that met a hole in the journal: an id
  // drawn whose row has not committed. Holes seen under a `mark` can no longer fill once a
  // later read's `finishedBelow` reaches it: every journal writer below it had ended when that
  // read's snapshot was taken. A mark of 0 says holes never fill: a file's writers take turns.
  struct WriterMarks {
    qint64 finishedBelow = 0;
    qint64 mark = 0;
  };
  virtual WriterMarks writerMarks() { return {}; }

  // Lock waits (a file engine); a server engine waits inside the server.
  virtual bool isWaiting() const { return false; }
  // Any thread: ends a statement under way on this connection as soon as the engine can
  // (a wait for a lock at once). The statement fails as Busy.
  virtual void interrupt() {}

  // Changes pushed by the database as they commit, where the engine pushes. Listens on the
  // named channels ("journal", "messages"); the socket to watch then.
  virtual void listen(const QStringList& /*channels*/) {}
  virtual int pushSocket() { return -1; }
  // Adds the channels told of since, each once; false when the connection is lost.
  virtual bool takePushes(QStringList& /*arrived*/) { return true; }

  // The triggers on the tables and the views named like them that a shared file holds,
  // at most `limit`, each as `trigger "name" on Table` or `view "name"`. No connection runs
  // them; they are named so that someone removes them. A server's own code is its
  // owner's: only the owner may make it, so it is not named.
  virtual QStringList codeOnTables(const QStringList& /*tables*/, int /*limit*/) { return {}; }

  // Says which database this is, for the user.
  virtual QString describe() const = 0;
  // What the window says while a statement waits for another client, in words for the user.
  virtual QString waitNotice() const = 0;
};

// The rows read whole, then handed on one by one.
inline void SqlEngine::each(const QString& sql, const SqlColumnsTaker& columns,
                            const SqlRowTaker& row) {
  struct Held : SqlCells {
    const QVector<QVariant>* values = nullptr;
    QVariant value(int column) const override { return values->value(column); }
  };
  const SqlResult result = query(sql);
  columns(result.columns);
  Held held;
  for (const QVector<QVariant>& values : result.rows) {
    held.values = &values;
    row(held);
  }
}
