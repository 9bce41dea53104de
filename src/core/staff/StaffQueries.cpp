/*
 * Reads and writes staff rows with statements built as text, numbers by QString::number and names
 * through QuoteText. The line readers share one path: readLines steps a query and gets the column
 * names first, turns them into LineColumns (or TimeColumns alone), then builds one StaffLine per
 * row with readStaffLine and readTimes. byName then reorders the lines with NameOrder, so the
 * engine's collation never decides their order. saveDetails and deleteUser open a SqlTransaction
 * first and pass it to StatusJournal::appendAndCommit before their own commit, so the journal row
 * is written in the same transaction as the change it records.
 */
#include "core/staff/StaffQueries.h"

#include "core/journal/StatusJournal.h"
#include "core/platform/AppError.h"
#include "core/platform/DateTimeText.h"
#include "core/platform/TextLines.h"
#include "core/sql/Dialect.h"
#include "core/sql/QueryHelpers.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlQuery.h"
#include "core/sql/SqlRowEditor.h"
#include "core/sql/SqlText.h"
#include "core/sql/SqlTransaction.h"
#include "core/staff/NameOrder.h"
#include "core/staff/WorkDays.h"

namespace {
// Where a statement's columns are, looked up once for all its rows.
struct TimeColumns {
  // Each index is found by name once per statement, so the rows read only by position.
  explicit TimeColumns(const QStringList& c)
      : out(SqlQuery::columnIndex(c, QStringLiteral("OutTime"))),
        in(SqlQuery::columnIndex(c, QStringLiteral("InTime"))),
        available(SqlQuery::columnIndex(c, QStringLiteral("Available"))) {}
  int out, in, available;
};

struct LineColumns {
  explicit LineColumns(const QStringList& c)
      : userId(SqlQuery::columnIndex(c, QStringLiteral("UserID"))),
        lastName(SqlQuery::columnIndex(c, QStringLiteral("LName"))),
        firstName(SqlQuery::columnIndex(c, QStringLiteral("FName"))),
        status(SqlQuery::columnIndex(c, QStringLiteral("Status"))),
        note(SqlQuery::columnIndex(c, QStringLiteral("Note"))),
        phone(SqlQuery::columnIndex(c, QStringLiteral("Phone"))),
        mobile(SqlQuery::columnIndex(c, QStringLiteral("Mobile"))),
        times(c) {}
  // Positions in a row's cells, valid only for the statement whose column list built them.
  int userId, lastName, firstName, status, note, phone, mobile;
  // Nested so that readTimes serves both whole lines and timesOf with the same lookup.
  TimeColumns times;
};

// A null Available gives true, matching LineTimes' default: a row that never had it set counts as
// available. The two times go from the SQL text to wall-clock values, the form DueBackOf compares.
LineTimes readTimes(const SqlCells& row, const TimeColumns& c) {
  const QVariant available = row.value(c.available);
  return {DateTimeText::wallClockFromSql(row.text(c.out)),
          DateTimeText::wallClockFromSql(row.text(c.in)),
          available.isNull() || SqlField(available).asBoolean()};
}

StaffLine readStaffLine(const SqlCells& row, const LineColumns& c) {
  StaffLine line;
  // The id gets no catch here, unlike the status below, so an id that cannot be read ends the
  // whole read.
  line.userId = SqlField(row.value(c.userId)).asInteger();
  // Each value as a board shows it: one a tool made huge is cut, the line is still listed.
  line.lastName = ShownValue(row.text(c.lastName));
  line.firstName = ShownValue(row.text(c.firstName));
  // Only the status is forgiven: a value asInteger rejects with AppError becomes 0 and the line is
  // still listed.
  try {
    line.status = SqlField(row.value(c.status)).asInteger();
  } catch (const AppError&) {
    line.status = 0;  // a status that is no number shows as Unknown
  }
  line.note = ShownValue(row.text(c.note));
  line.phone = ShownValue(row.text(c.phone));
  line.mobile = ShownValue(row.text(c.mobile));
  // Names, note and phones pass through ShownValue; the times keep their full values.
  line.times = readTimes(row, c.times);
  return line;
}

// Every row of the statement as a staff line, each made as its row is stepped.
std::vector<StaffLine> readLines(SqlQuery& q) {
  std::vector<StaffLine> lines;
  std::optional<LineColumns> columns;
  // The row callback dereferences columns, so it relies on each delivering the column names before
  // the first row.
  q.each([&](const QStringList& names) { columns.emplace(names); },
         [&](const SqlCells& row) { lines.push_back(readStaffLine(row, *columns)); });
  return lines;
}

// The lines in the reader's order: the database's collation may put "Ömer" after "Yamamoto".
std::vector<StaffLine> byName(std::vector<StaffLine> lines) {
  // A default NameOrder, so the order follows the default locale: last name, then first name, then
  // id.
  NameOrder().sort(lines);
  return lines;
}
}  // namespace

QString StaffQueries::GroupFilterSQL(int displayGroup) {
  // Joins each user to their membership rows on UserID and keeps those of the one group. The group
  // is a formatted int, so it adds only digits and a sign to the text.
  return QStringLiteral(
             "SELECT users.UserID,AccountName,LName,FName,Phone,Mobile,Status,Note,OutTime,InTime,"
             "Available FROM users JOIN "
             "GroupMembers ON "
             "(users.UserID = GroupMembers.UserID) Where GroupID = ") +
         QString::number(displayGroup) + QStringLiteral(";");
}

std::vector<StaffLine> StaffQueries::listing(int displayGroup) {
  SqlQuery q(m_db);
  q.add(GroupFilterSQL(displayGroup));
  return byName(readLines(q));
}

std::vector<StaffLine> StaffQueries::everyone() {
  SqlQuery q(m_db);
  q.setText(QStringLiteral(
      "SELECT UserID,AccountName,LName,FName,Phone,Mobile,Status,Note,OutTime,InTime,Available "
      "FROM Users;"));
  return byName(readLines(q));
}

std::vector<StaffLine> StaffQueries::lines(const std::vector<int>& userIds) {
  // With no ids the IN list would be empty, which is no valid SQL, so nothing is asked.
  if (userIds.empty()) return {};
  SqlQuery q(m_db);
  q.setText(QStringLiteral("SELECT UserID,LName,FName,Phone,Mobile,Status,Note,OutTime,InTime,"
                           "Available FROM Users WHERE UserID IN (") +
            IdList(userIds) + QStringLiteral(");"));
  // Not sorted: the lines come in the engine's row order, one per id that has a row.
  return readLines(q);
}

std::vector<std::pair<int, LineTimes>> StaffQueries::timesOf(const std::vector<int>& userIds) {
  if (userIds.empty()) return {};
  SqlQuery q(m_db);
  q.setText(QStringLiteral("SELECT UserID,OutTime,InTime,Available FROM Users WHERE UserID IN (") +
            IdList(userIds) + QStringLiteral(");"));
  std::vector<std::pair<int, LineTimes>> out;
  // Set from the column names, before any row is read, like columns.
  int user = 0;
  std::optional<TimeColumns> columns;
  q.each(
      [&](const QStringList& names) {
        user = SqlQuery::columnIndex(names, QStringLiteral("UserID"));
        columns.emplace(names);
      },
      [&](const SqlCells& row) {
        // Each row gives one pair; an id without a row gives none, so the result can be shorter
        // than userIds.
        out.emplace_back(SqlField(row.value(user)).asInteger(), readTimes(row, *columns));
      });
  return out;
}

int StaffQueries::userCount() {
  return withContext(QStringLiteral("TfrmMain.GetUserCount>"), [this] {
    SqlQuery q(m_db);
    q.add(QStringLiteral("SELECT COUNT(*) FROM USERS;"));
    q.open();
    // COUNT(*) always answers one row, so field 0 is read without a check.
    return q.field(0).asInteger();
  });
}

bool StaffQueries::userExists(const QString& accountName) {
  SqlQuery q(m_db);
  return SelectSQL(q, QStringLiteral("Select * from Users where AccountName = '") +
                          QuoteText(accountName) + QStringLiteral("';")) != 0;
}

std::optional<LocalUserRow> StaffQueries::localUser(const QString& accountName) {
  SqlQuery q(m_db);
  if (SelectSQL(q,
                QStringLiteral(
                    "SELECT UserID,DisplayGroup,Administrator FROM Users WHERE AccountName = '") +
                    QuoteText(accountName) + QStringLiteral("';")) <= 0)
    return std::nullopt;
  // The fields are read from the row the query stands on after SelectSQL.
  return LocalUserRow{q.field(QStringLiteral("UserID")).asInteger(),
                      q.field(QStringLiteral("DisplayGroup")).asInteger(),
                      q.field(QStringLiteral("Administrator")).asBoolean()};
}

std::optional<std::pair<int, QString>> StaffQueries::userState(int userId) {
  SqlQuery q(m_db);
  if (SelectSQL(q, QStringLiteral(
                       "SELECT * FROM States JOIN Users ON (StateID = Status) WHERE UserID = ") +
                       QString::number(userId) + QStringLiteral(";")) == 0)
    return std::nullopt;
  // An inner join: a user whose Status has no States row gives nothing, like a missing user.
  return std::pair{q.field(QStringLiteral("IconIndex")).asInteger(),
                   q.field(QStringLiteral("StateDescription")).asString()};
}

QString StaffQueries::fullName(int userId) {
  SqlQuery q(m_db);
  SelectSQL(q, QStringLiteral("SELECT FName, LName FROM users WHERE UserID = ") +
                   QString::number(userId) + QStringLiteral(";"));
  QString name;
  // Every row is stepped and the last one wins; with no row the name stays empty.
  for (; !q.eof(); q.next())
    name = q.field(QStringLiteral("FName")).asString() + QStringLiteral(" ") +
           q.field(QStringLiteral("LName")).asString();
  return name;
}

std::optional<std::pair<QString, QString>> StaffQueries::names(int userId) {
  SqlQuery q(m_db);
  if (SelectSQL(q, QStringLiteral("SELECT FName,LName FROM Users WHERE USerID = ") +
                       QString::number(userId) + QStringLiteral(";")) <= 0)
    return std::nullopt;
  return std::pair{q.field(QStringLiteral("FName")).asString(),
                   q.field(QStringLiteral("LName")).asString()};
}

void StaffQueries::saveDisplayGroup(int userId, int displayGroup) {
  m_db.execScript(QStringLiteral("UPDATE Users SET DisplayGroup = ") +
                  QString::number(displayGroup) + QStringLiteral(" WHERE UserID = ") +
                  QString::number(userId) + QStringLiteral(";"));
}

std::optional<StaffDetails> StaffQueries::details(int userId) {
  SqlQuery q(m_db);
  q.setText(QStringLiteral("SELECT * FROM Users WHERE UserID = ") + QString::number(userId) +
            QStringLiteral(";"));
  q.open();
  if (q.recordCount() < 1) return std::nullopt;
  StaffDetails d;
  d.userId = q.field(QStringLiteral("UserID")).asInt64();
  d.administrator = q.field(QStringLiteral("Administrator")).asBoolean();
  d.accountName = q.field(QStringLiteral("AccountName")).asString();
  d.firstName = q.field(QStringLiteral("FName")).asString();
  d.lastName = q.field(QStringLiteral("LName")).asString();
  d.email = q.field(QStringLiteral("EmailAddress")).asString();
  d.phone = q.field(QStringLiteral("Phone")).asString();
  d.mobile = q.field(QStringLiteral("Mobile")).asString();
  d.fax = q.field(QStringLiteral("FAX")).asString();
  d.location = q.field(QStringLiteral("Location")).asString();
  // Seven flags, indexed through WorkDayColumns in the same order as StaffDetails::days, Sunday
  // first.
  for (int i = 0; i < 7; ++i) d.days[i] = q.field(WorkDayColumns()[i]).asBoolean();
  // Only the time of day counts; saveDetails stores it on the zero date.
  d.workStart = q.field(QStringLiteral("WorkStartTime")).asDateTime().time();
  d.lunchMin = q.field(QStringLiteral("LunchMin")).asInteger();
  return d;
}

qint64 StaffQueries::saveDetails(const StaffDetails& d, bool newUser) {
  // The new row and its membership of group 0 are stored together or not at all.
  SqlTransaction tx(m_db);
  SqlRowEditor row(m_db, QStringLiteral("Users"));
  // Only a new row takes an account name; editing never changes an existing one.
  if (newUser) {
    row.append();
    row.setValue(QStringLiteral("AccountName"), d.accountName);
  } else {
    row.edit(QStringLiteral("UserID"), d.userId);
  }
  row.setValue(QStringLiteral("Administrator"), d.administrator);
  row.setValue(QStringLiteral("FName"), d.firstName);
  row.setValue(QStringLiteral("LName"), d.lastName);
  row.setValue(QStringLiteral("EmailAddress"), d.email);
  row.setValue(QStringLiteral("Location"), d.location);
  row.setValue(QStringLiteral("Phone"), d.phone);
  row.setValue(QStringLiteral("Mobile"), d.mobile);
  row.setValue(QStringLiteral("FAX"), d.fax);
  for (int i = 0; i < 7; ++i) row.setValue(WorkDayColumns()[i], d.days[i]);
  row.setValue(QStringLiteral("LunchMin"), d.lunchMin);
  // Example: a start of 8:00 is stored as the zero date at 08:00, and details reads back only the
  // 08:00.
  row.setValue(QStringLiteral("WorkStartTime"),
               QDateTime(DateTimeText::zero().date(), d.workStart));
  const qint64 id = row.post();
  // The row just posted, by its own id: an account name may stand in more than one row.
  if (newUser) {
    m_db.execScript(QStringLiteral("INSERT INTO GroupMembers (GroupID,USerID) VALUES(0,") +
                    QString::number(id) + QStringLiteral(");"));
    SqlQuery q(m_db);
    // Status and Note are not set above, so the first journal row records whatever the row holds
    // once posted.
    q.setText(QStringLiteral("SELECT Status, Note FROM Users WHERE UserID = ") +
              QString::number(id) + QStringLiteral(";"));
    q.open();
    // Takes the open transaction, so the journal row belongs to the same commit as the row and its
    // membership.
    StatusJournal(m_db).appendAndCommit(tx, static_cast<int>(id), q.field(0).asInteger(),
                                        q.field(1).asString());
  }
  tx.commit();
  return id;
}

std::optional<StaffStatus> StaffQueries::status(int userId) {
  SqlQuery q(m_db);
  q.setText(QStringLiteral("SELECT * FROM Users WHERE UserID  = ") + QString::number(userId) +
            QStringLiteral(";"));
  q.open();
  if (q.recordCount() < 1) return std::nullopt;
  StaffStatus s;
  s.accountName = q.field(QStringLiteral("AccountName")).asString();
  s.firstName = q.field(QStringLiteral("FName")).asString();
  s.lastName = q.field(QStringLiteral("LName")).asString();
  s.phone = q.field(QStringLiteral("Phone")).asString();
  s.mobile = q.field(QStringLiteral("Mobile")).asString();
  s.status = q.field(QStringLiteral("Status")).asInteger();
  s.outTime = q.field(QStringLiteral("OutTime")).asDateTime();
  s.inTime = q.field(QStringLiteral("InTime")).asDateTime();
  // Only the note passes through ShownValue here; the names and phones are returned as stored.
  s.note = ShownValue(q.field(QStringLiteral("Note")).asString());
  s.available = q.field(QStringLiteral("Available")).asBoolean();
  for (int i = 0; i < 7; ++i) s.days[i] = q.field(WorkDayColumns()[i]).asBoolean();
  s.workStart = q.field(QStringLiteral("WorkStartTime")).asDateTime().time();
  s.lunchMin = q.field(QStringLiteral("LunchMin")).asInteger();
  return s;
}

QString StaffQueries::GetUserEmail(int userId) {
  SqlQuery q(m_db);
  SelectSQL(q, QStringLiteral("SELECT EmailAddress FROM users WHERE UserID = ") +
                   QString::number(userId) + QStringLiteral(";"));
  QString email;
  // As in fullName, the last row wins, and no row gives an empty address.
  for (; !q.eof(); q.next()) email = q.field(QStringLiteral("EmailAddress")).asString();
  return email;
}

void StaffQueries::deleteUser(int userId) {
  const QString id = QString::number(userId);
  SqlTransaction tx(m_db);
  // The user's row, memberships and received messages go together; a server checks that
  // an administrator asks.
  m_db.execScript(QStringLiteral("SELECT pellora_delete_user(") + id + QStringLiteral(");"));
  // An empty note and kUserDeletedState; this row tells open boards to drop the user's lines.
  StatusJournal(m_db).appendAndCommit(tx, userId, kUserDeletedState, QString());
  tx.commit();
}

std::vector<StaffLine> StaffQueries::search(const QString& text) {
  // The text is upper-cased here and each column by UPPER in the statement, so both sides of LIKE
  // have the same case.
  const QString prepared = QuoteText(text.toUpper());
  SqlQuery q(m_db);
  // Added after each of the two patterns, as the dialect needs it for a LIKE pattern.
  const QString end = Dialect::likePatternEnd(m_db);
  q.setText(QStringLiteral("SELECT * FROM users WHERE UPPER(FName) LIKE '%") + prepared +
            QStringLiteral("%'") + end + QStringLiteral(" OR UPPER(LName) LIKE '%") + prepared +
            QStringLiteral("%'") + end + QStringLiteral(";"));
  try {
    return byName(readLines(q));
  } catch (AppError& e) {
    // The same error goes on, prefixed with the statement text, so the report shows what was run.
    e.prefix(QStringLiteral("TfrmSearch.Search\"") + q.text() + QStringLiteral("\">"));
    throw;
  }
}
