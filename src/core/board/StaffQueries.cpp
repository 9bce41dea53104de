/*
 * Reads and writes staff rows in the Users table and their GroupMembers memberships, each call
 * building its SQL as text and running it through a SqlQuery or execScript on m_db. The listing
 * readers (listing, everyone, lines, search) share LineColumns and readStaffLine: column indexes
 * are looked up once per statement, then every row becomes a StaffLine whose out, in and Available
 * values come from the same readTimes that timesOf uses. The writers saveDetails and deleteUser
 * work inside one SqlTransaction and, when m_writer is set, hand it to the StatusWriter to add a
 * journal row and commit, so the journal hears of a new or removed user.
 */
#include "core/board/StaffQueries.h"

#include "core/board/QueryHelpers.h"
#include "core/board/StatusJournal.h"
#include "core/board/StatusWriter.h"
#include "core/board/WorkDays.h"
#include "core/platform/AppError.h"
#include "core/platform/DateTimeText.h"
#include "core/sql/Dialect.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlQuery.h"
#include "core/sql/SqlRowEditor.h"
#include "core/sql/SqlText.h"
#include "core/sql/SqlTransaction.h"

namespace {
// A NULL time is passed on as an empty string rather than read as text; what that becomes is up to
// DateTimeText::wallClockFromSql.
QDateTime wallClockOf(const SqlField& f) {
  return DateTimeText::wallClockFromSql(f.isNull() ? QString() : f.asString());
}

// Where a statement's columns are, looked up once for all its rows.
struct TimeColumns {
  // Shared by readStaffLine and timesOf, so both find and read the time columns the same way.
  explicit TimeColumns(const SqlQuery& q)
      : out(q.fieldIndex(QStringLiteral("OutTime"))),
        in(q.fieldIndex(QStringLiteral("InTime"))),
        available(q.fieldIndex(QStringLiteral("Available"))) {}
  int out, in, available;
};

// Asks for no AccountName, so the same lookup fits the statements of listing, everyone, lines and
// search alike.
struct LineColumns {
  explicit LineColumns(const SqlQuery& q)
      : userId(q.fieldIndex(QStringLiteral("UserID"))),
        lastName(q.fieldIndex(QStringLiteral("LName"))),
        firstName(q.fieldIndex(QStringLiteral("FName"))),
        status(q.fieldIndex(QStringLiteral("Status"))),
        note(q.fieldIndex(QStringLiteral("Note"))),
        phone(q.fieldIndex(QStringLiteral("Phone"))),
        mobile(q.fieldIndex(QStringLiteral("Mobile"))),
        times(q) {}
  int userId, lastName, firstName, status, note, phone, mobile;
  TimeColumns times;
};

// A NULL Available counts as available: NULL or a true value give true, a false value gives false.
LineTimes readTimes(const SqlQuery& q, const TimeColumns& c) {
  const SqlField available = q.field(c.available);
  return {wallClockOf(q.field(c.out)), wallClockOf(q.field(c.in)),
          available.isNull() || available.asBoolean()};
}

StaffLine readStaffLine(const SqlQuery& q, const LineColumns& c) {
  StaffLine line;
  line.userId = q.field(c.userId).asInteger();
  line.lastName = q.field(c.lastName).asString();
  line.firstName = q.field(c.firstName).asString();
  try {
    // Only this field's conversion failure is caught; an AppError from any other column reaches
    // the caller.
    line.status = q.field(c.status).asInteger();
  } catch (const AppError&) {
    line.status = 0;  // a status that is no number shows as Unknown
  }
  line.note = q.field(c.note).asString();
  line.phone = q.field(c.phone).asString();
  line.mobile = q.field(c.mobile).asString();
  line.times = readTimes(q, c.times);
  return line;
}

// Every row of the statement as a staff line.
std::vector<StaffLine> readLines(SqlQuery& q) {
  // The statement is opened before its row count and column indexes are asked for, so callers hand
  // it over unopened.
  q.open();
  std::vector<StaffLine> lines;
  lines.reserve(q.recordCount());
  const LineColumns columns(q);
  for (; !q.eof(); q.next()) lines.push_back(readStaffLine(q, columns));
  return lines;
}
}  // namespace

// Only members of one display group, found by a join on GroupMembers and sorted by last name; for
// group 3 the text ends "Where GroupID = 3 ORDER BY LName;".
QString StaffQueries::GroupFilterSQL(int displayGroup) {
  return QStringLiteral(
             "SELECT users.UserID,AccountName,LName,FName,Phone,Mobile,Status,Note,OutTime,InTime,"
             "Available FROM users JOIN "
             "GroupMembers ON "
             "(users.UserID = GroupMembers.UserID) Where GroupID = ") +
         QString::number(displayGroup) + QStringLiteral(" ORDER BY LName;");
}

std::vector<StaffLine> StaffQueries::listing(int displayGroup) {
  SqlQuery q(m_db);
  q.add(GroupFilterSQL(displayGroup));
  return readLines(q);
}

// Every user regardless of group; equal names fall back to UserID, so the order is the same from
// one read to the next.
std::vector<StaffLine> StaffQueries::everyone() {
  SqlQuery q(m_db);
  q.setText(QStringLiteral(
      "SELECT UserID,AccountName,LName,FName,Phone,Mobile,Status,Note,OutTime,InTime,Available "
      "FROM Users ORDER BY LName, FName, UserID;"));
  return readLines(q);
}

std::vector<StaffLine> StaffQueries::lines(const std::vector<int>& userIds) {
  // An empty id list returns at once and builds no statement. Each found id gives one line, in the
  // database's order rather than that of userIds; an id with no row simply has no line.
  if (userIds.empty()) return {};
  SqlQuery q(m_db);
  q.setText(QStringLiteral("SELECT UserID,LName,FName,Phone,Mobile,Status,Note,OutTime,InTime,"
                           "Available FROM Users WHERE UserID IN (") +
            IdList(userIds) + QStringLiteral(");"));
  return readLines(q);
}

std::vector<std::pair<int, LineTimes>> StaffQueries::timesOf(const std::vector<int>& userIds) {
  // The same empty guard as lines; a pair is made only for each id that has a row.
  if (userIds.empty()) return {};
  SqlQuery q(m_db);
  q.setText(QStringLiteral("SELECT UserID,OutTime,InTime,Available FROM Users WHERE UserID IN (") +
            IdList(userIds) + QStringLiteral(");"));
  q.open();
  std::vector<std::pair<int, LineTimes>> out;
  out.reserve(q.recordCount());
  const int user = q.fieldIndex(QStringLiteral("UserID"));
  const TimeColumns columns(q);
  for (; !q.eof(); q.next()) out.emplace_back(q.field(user).asInteger(), readTimes(q, columns));
  return out;
}

int StaffQueries::userCount() {
  // The count is the first and only column of the single row.
  return withContext(QStringLiteral("TfrmMain.GetUserCount>"), [this] {
    SqlQuery q(m_db);
    q.add(QStringLiteral("SELECT COUNT(*) FROM USERS;"));
    q.open();
    return q.field(0).asInteger();
  });
}

bool StaffQueries::userExists(const QString& accountName) {
  SqlQuery q(m_db);
  // The account name goes through QuoteText inside single quotes; the answer is true whenever
  // SelectSQL's result is anything but 0.
  return SelectSQL(q, QStringLiteral("Select * from Users where AccountName = '") +
                          QuoteText(accountName) + QStringLiteral("';")) != 0;
}

std::optional<LocalUserRow> StaffQueries::localUser(const QString& accountName) {
  SqlQuery q(m_db);
  // No user when SelectSQL gives 0 or less; otherwise the three fields come from the row the query
  // stands on, so an account name held by several rows answers with only one of them.
  if (SelectSQL(q,
                QStringLiteral(
                    "SELECT UserID,DisplayGroup,Administrator FROM Users WHERE AccountName = '") +
                    QuoteText(accountName) + QStringLiteral("';")) <= 0)
    return std::nullopt;
  return LocalUserRow{q.field(QStringLiteral("UserID")).asInteger(),
                      q.field(QStringLiteral("DisplayGroup")).asInteger(),
                      q.field(QStringLiteral("Administrator")).asBoolean()};
}

std::optional<std::pair<int, QString>> StaffQueries::userState(int userId) {
  SqlQuery q(m_db);
  // The join drops a user whose Status matches no StateID, so such a user gives nullopt just as an
  // unknown id does.
  if (SelectSQL(q, QStringLiteral(
                       "SELECT * FROM States JOIN Users ON (StateID = Status) WHERE UserID = ") +
                       QString::number(userId) + QStringLiteral(";")) == 0)
    return std::nullopt;
  return std::pair{q.field(QStringLiteral("IconIndex")).asInteger(),
                   q.field(QStringLiteral("StateDescription")).asString()};
}

QString StaffQueries::fullName(int userId) {
  SqlQuery q(m_db);
  SelectSQL(q, QStringLiteral("SELECT FName, LName FROM users WHERE UserID = ") +
                   QString::number(userId) + QStringLiteral(";"));
  QString name;
  // Each row overwrites name: with no row the result is empty, otherwise it is FName and LName
  // joined by one space.
  for (; !q.eof(); q.next())
    name = q.field(QStringLiteral("FName")).asString() + QStringLiteral(" ") +
           q.field(QStringLiteral("LName")).asString();
  return name;
}

std::optional<std::pair<QString, QString>> StaffQueries::names(int userId) {
  SqlQuery q(m_db);
  // The same lookup as fullName, but the two names come apart, and a missing row gives nullopt
  // instead of an empty string.
  if (SelectSQL(q, QStringLiteral("SELECT FName,LName FROM Users WHERE USerID = ") +
                       QString::number(userId) + QStringLiteral(";")) <= 0)
    return std::nullopt;
  return std::pair{q.field(QStringLiteral("FName")).asString(),
                   q.field(QStringLiteral("LName")).asString()};
}

void StaffQueries::saveDisplayGroup(int userId, int displayGroup) {
  // A single statement with no transaction of its own; an unknown userId updates no row.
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
  // The seven work-day flags come from the columns WorkDayColumns names, index for index, as
  // saveDetails and status also use.
  for (int i = 0; i < 7; ++i) d.days[i] = q.field(WorkDayColumns()[i]).asBoolean();
  // Only the time of WorkStartTime is kept; saveDetails stores it on a fixed date.
  d.workStart = q.field(QStringLiteral("WorkStartTime")).asDateTime().time();
  d.lunchMin = q.field(QStringLiteral("LunchMin")).asInteger();
  return d;
}

qint64 StaffQueries::saveDetails(const StaffDetails& d, bool newUser) {
  // The new row and its membership of group 0 are stored together or not at all.
  SqlTransaction tx(m_db);
  SqlRowEditor row(m_db, QStringLiteral("Users"));
  // A new row gets its AccountName here and only here: an edit keeps the stored account name
  // whatever d.accountName holds.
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
  // The start time is put on DateTimeText::zero()'s date, so the same time is always stored as the
  // same value and only its time part carries meaning.
  row.setValue(QStringLiteral("WorkStartTime"),
               QDateTime(DateTimeText::zero().date(), d.workStart));
  const qint64 id = row.post();
  // The row just posted, by its own id: an account name may stand in more than one row.
  if (newUser) {
    // Every new user is made a member of group 0.
    m_db.execScript(QStringLiteral("INSERT INTO GroupMembers (GroupID,USerID) VALUES(0,") +
                    QString::number(id) + QStringLiteral(");"));
    // Status and Note were not set above, so the journal records whatever the new row holds after
    // posting; appendJournalAndCommit then commits tx itself.
    if (m_writer) {
      SqlQuery q(m_db);
      q.setText(QStringLiteral("SELECT Status, Note FROM Users WHERE UserID = ") +
                QString::number(id) + QStringLiteral(";"));
      q.open();
      m_writer->appendJournalAndCommit(tx, static_cast<int>(id), q.field(0).asInteger(),
                                       q.field(1).asString());
    }
  }
  tx.commit();
  return id;
}

std::optional<StaffStatus> StaffQueries::status(int userId) {
  SqlQuery q(m_db);
  q.setText(QStringLiteral("SELECT * FROM Users WHERE UserID  = ") + QString::number(userId) +
            QStringLiteral(";"));
  q.open();
  // No row for the id gives nullopt rather than a StaffStatus with empty fields.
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
  s.note = q.field(QStringLiteral("Note")).asString();
  // Read as a plain boolean here, without the NULL-means-available rule of readTimes.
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
  // The last row read wins; with no row the result is an empty string.
  for (; !q.eof(); q.next()) email = q.field(QStringLiteral("EmailAddress")).asString();
  return email;
}

void StaffQueries::deleteUser(int userId) {
  const QString id = QString::number(userId);
  SqlTransaction tx(m_db);
  // The user's row, its group memberships and the messages addressed to it are removed by one
  // script inside tx, so all three go together.
  m_db.execScript(
      QStringLiteral("DELETE FROM Users WHERE UserID = ") + id + QStringLiteral(";\r\n") +
      QStringLiteral("DELETE FROM GroupMembers WHERE UserID = ") + id + QStringLiteral(";\r\n") +
      QStringLiteral("DELETE FROM Messages WHERE ToUserID = ") + id + QStringLiteral(";"));
  // The journal row carries kUserDeletedState and an empty note, so readers of the journal learn
  // of the removal.
  if (m_writer) m_writer->appendJournalAndCommit(tx, userId, kUserDeletedState, QString());
  tx.commit();
}

std::vector<StaffLine> StaffQueries::search(const QString& text) {
  // Case is ignored by upper-casing both sides; the quoted text is matched anywhere within FName
  // or LName, each pattern followed by the dialect's likePatternEnd text.
  const QString prepared = QuoteText(text.toUpper());
  SqlQuery q(m_db);
  const QString end = Dialect::likePatternEnd(m_db);
  q.setText(QStringLiteral("SELECT * FROM users WHERE UPPER(FName) LIKE '%") + prepared +
            QStringLiteral("%'") + end + QStringLiteral(" OR UPPER(LName) LIKE '%") + prepared +
            QStringLiteral("%'") + end + QStringLiteral(";"));
  try {
    q.open();
  } catch (AppError& e) {
    // The full statement text is put before the message and the same error is rethrown, so the
    // failing query shows wherever it is reported.
    e.prefix(QStringLiteral("TfrmSearch.Search\"") + q.text() + QStringLiteral("\">"));
    throw;
  }
  std::vector<StaffLine> lines;
  const LineColumns columns(q);
  // Unlike readLines, nothing is reserved ahead, and rows keep the database's order since the
  // statement has no ORDER BY.
  for (; !q.eof(); q.next()) lines.push_back(readStaffLine(q, columns));
  return lines;
}
