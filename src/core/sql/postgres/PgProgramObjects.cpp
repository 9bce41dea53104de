// What the program keeps on a server beyond the tables' rows: their making, the journal's
// trim and the marks of its writers, and the channels a commit is pushed on.
#include <libpq-fe.h>

#include <QByteArray>
#include <QRegularExpression>

#include "PgCreationScript.h"
#include "core/platform/AppError.h"
#include "core/sql/postgres/PgEngine.h"

namespace {
// The creation script's triggers notify the program's channels by their names behind this
// prefix ("journal", "messages").
const QByteArray kChannelPrefix = "pellora_";
}  // namespace

void PgEngine::createTables() {
  const SqlResult role =
      query(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = 'pellora_staff'"));
  if (role.rows.isEmpty())
    //: pellora_staff and the SQL in brackets stay as they are; %1 names the server.
    throw AppError(tr("The group role pellora_staff does not exist on %1: create it before the "
                      "first start (CREATE ROLE pellora_staff;), then grant it to each person's "
                      "login.")
                       .arg(describe()));
  // The server's own functions find the tables in the schema they were made in, whatever
  // the search path of the session that calls them.
  execScript(QStringLiteral("SELECT set_config('search_path', quote_ident(current_schema()) || "
                            "', pg_temp', true);\n") +
             QString::fromUtf8(kPgCreationScript) + QStringLiteral("\n") +
             QString::fromUtf8(kPgStaffDeletes));
  m_trimsJournal = -1;
}

void PgEngine::upgradeTables() {
  // Only the tables' owner brings them to this version; anyone else leaves them as they are.
  const SqlResult r =
      query(QStringLiteral("SELECT pg_has_role(session_user, c.relowner, 'USAGE'), "
                           "to_regprocedure('pellora_delete_user(integer)') IS NULL "
                           "FROM pg_class c WHERE c.oid = to_regclass('users')"));
  if (r.rows.isEmpty() || !r.rows[0].value(0).toBool()) return;
  const QString setup = QStringLiteral(
      "SELECT set_config('search_path', quote_ident(current_schema()) || ', pg_temp', true);\n"
      "SET LOCAL client_min_messages = warning;\n");
  // Tables an earlier version made let staff delete rows (and so lock tables) themselves:
  // they move to this version's functions.
  if (r.rows[0].value(1).toBool())
    execScript(setup +
               QStringLiteral("DROP POLICY IF EXISTS UsersDelete ON Users;\n"
                              "DROP POLICY IF EXISTS GroupsDelete ON Groups;\n"
                              "DROP POLICY IF EXISTS MembersLeave ON GroupMembers;\n"
                              "DROP POLICY IF EXISTS MessagesDelete ON Messages;\n"
                              "DROP POLICY IF EXISTS OffSiteForget ON RollCallOffSite;\n") +
               QString::fromUtf8(kPgStaffDeletes));
  addTextLimits(setup);
}

void PgEngine::addTextLimits(const QString& setup) {
  // The text columns hold at most 1 MiB, as the creation script says; an earlier version
  // made them without the limit. Rows already longer are kept (NOT VALID): only new writes
  // are held to it. The names are the ones the creation script's column checks get.
  static const char* const kLimited[][2] = {{"users", "location"},
                                            {"users", "note"},
                                            {"statedelta", "note"},
                                            {"messages", "message"},
                                            {"errorlog", "message"}};
  QString add;
  for (const auto& [table, column] : kLimited) {
    const QString t = QString::fromLatin1(table);
    const QString c = QString::fromLatin1(column);
    const QString name = t + QLatin1Char('_') + c + QStringLiteral("_check");
    const SqlResult has = query(
        QStringLiteral("SELECT to_regclass('") + t +
        QStringLiteral("') IS NULL OR EXISTS (SELECT 1 FROM pg_constraint WHERE conname = '") +
        name + QStringLiteral("' AND conrelid = to_regclass('") + t + QStringLiteral("'))"));
    if (has.rows.value(0).value(0).toBool()) continue;
    add += QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" ADD CONSTRAINT ") + name +
           QStringLiteral(" CHECK (octet_length(") + c +
           QStringLiteral(") <= 1048576) NOT VALID;\n");
  }
  if (!add.isEmpty()) execScript(setup + add);
}

bool PgEngine::trimsJournal() {
  if (m_trimsJournal < 0)
    m_trimsJournal =
        query(QStringLiteral("SELECT 1 FROM pg_trigger WHERE tgname = "
                             "'statedeltakeep' AND tgrelid = to_regclass('statedelta')"))
                .rows.isEmpty()
            ? 0
            : 1;
  return m_trimsJournal == 1;
}

SqlEngine::WriterMarks PgEngine::writerMarks() {
  // A snapshot's xmax is one past the newest transaction that ended, so a writer that began
  // after that one and runs still may lie above it: the mark is past every transaction id
  // held now, read from the lock table (a 32-bit id there, set in the snapshot's epoch).
  // Writers still running are those the snapshot saw running, less those that run still
  // without a lock on the journal: they have drawn no id, and any they draw lies above every
  // id drawn so far. So a long transaction elsewhere on the server holds no board back.
  // The lock table is read once: each read of it stops every lock taken meanwhile.
  //  m:    the snapshot and its xmax;
  //  l:    the lock table, read once;
  //  w:    the transactions writing the journal (a row lock on it: they may hold an id);
  //  held: every transaction id held now, widened from 32 to 64 bits in xmax's epoch, and
  //        whether it writes the journal.
  // First column: the oldest transaction the snapshot saw running that may still commit a
  // journal row (xmax when none). Second: past every transaction id held now.
  const SqlResult r = query(QStringLiteral(
      "WITH m AS (SELECT s, pg_snapshot_xmax(s)::text::bigint AS x "
      "           FROM pg_current_snapshot() s), "
      "l AS MATERIALIZED (SELECT locktype, mode, granted, transactionid, virtualtransaction, "
      "                          database, relation FROM pg_locks), "
      "w AS (SELECT virtualtransaction FROM l "
      "      WHERE locktype = 'relation' AND mode = 'RowExclusiveLock' "
      "        AND database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
      "        AND relation = to_regclass('statedelta')), "
      "held AS (SELECT x + ((l.transactionid::text::bigint - (x & 4294967295) + 2147483648) "
      "                     % 4294967296 + 4294967296) % 4294967296 - 2147483648 AS xid, "
      "                l.virtualtransaction IN (SELECT virtualtransaction FROM w) AS journal "
      "         FROM l, m "
      "         WHERE l.locktype = 'transactionid' AND l.mode = 'ExclusiveLock' AND l.granted) "
      "SELECT COALESCE((SELECT MIN(r::text::bigint) FROM pg_snapshot_xip(m.s) r "
      "                 WHERE NOT EXISTS (SELECT 1 FROM held h "
      "                                   WHERE h.xid = r::text::bigint AND NOT h.journal)), "
      "                m.x), "
      "       GREATEST(m.x, COALESCE((SELECT MAX(xid) FROM held), 0) + 1) "
      "FROM m"));
  return {r.rows.value(0).value(0).toLongLong(), r.rows.value(0).value(1).toLongLong()};
}

void PgEngine::continueKeys(const QString& table, const QString& column, qint64 highest) {
  const auto literal = [](QString s) {
    return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
  };
  const QString sequence = QStringLiteral("pg_get_serial_sequence(") + literal(table.toLower()) +
                           QStringLiteral(", ") + literal(column.toLower()) + QLatin1Char(')');
  // Group 0 may be the only id: the next group is still 1.
  query(highest > 0 ? QStringLiteral("SELECT setval(") + sequence + QStringLiteral(", ") +
                          QString::number(highest) + QStringLiteral(", true)")
                    : QStringLiteral("SELECT setval(") + sequence + QStringLiteral(", 1, false)"));
}

int PgEngine::pushSocket() {
  return PQsocket(connection());
}

void PgEngine::listen(const QStringList& channels) {
  for (const QString& name : channels) {
    // The program's own names only: a channel is an identifier in the statement.
    static const QRegularExpression plain(QStringLiteral("^[a-z_]{1,40}$"));
    if (!plain.match(name).hasMatch())
      throw AppError(QStringLiteral("Not a channel name: ") + name);
    const QByteArray sql = kChannelPrefix + name.toLatin1();
    simple(("LISTEN " + sql).constData());
  }
  m_listening = true;
}

bool PgEngine::takePushes(QStringList& arrived) {
  if (!m_conn) return false;
  if (PQconsumeInput(m_conn) == 0 || PQstatus(m_conn) == CONNECTION_BAD) {
    close();
    return false;
  }
  while (PGnotify* n = PQnotifies(m_conn)) {
    const QByteArray channel(n->relname);
    if (channel.startsWith(kChannelPrefix)) {
      const QString name = QString::fromLatin1(channel.mid(kChannelPrefix.size()));
      if (!arrived.contains(name)) arrived << name;
    }
    PQfreemem(n);
  }
  return true;
}
