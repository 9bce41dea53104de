// Every login of the server's staff role may do what the program lets that person do, and
// no more: tried with plain SQL, as a colleague at psql would.
#include <gtest/gtest.h>

#include <memory>

#include "PgTestServer.h"
#include "core/board/BoardReader.h"
#include "core/data/DatabaseSchema.h"
#include "core/platform/AppError.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlTransaction.h"
#include "core/status/StatusWriter.h"

namespace {
// Each constant is a fragment looked for with QString::contains in the message that as() returns,
// so only part of the server's wording has to match and the rest of the message may vary.
constexpr char kRefusedByRight[] = "permission denied";
constexpr char kRefusedByRow[] = "row-level security";
constexpr char kRefusedByFlag[] = "Only an administrator";
constexpr char kRefusedByLimit[] = "check constraint";
// This begins with the kRefusedByFlag text, so any message matching it also matches the flag
// fragment; every case that uses it calls one of the pellora_ functions.
constexpr char kRefusedByFunction[] = "Only an administrator may";
// Expected where a script inserts a StateDelta row without changing that user's status itself: the
// bare journal insert, and Anna's pair of statements on Col's row, after which Col's Status is
// still 1.
constexpr char kRefusedInJournal[] = "A journal row tells only of a status written";

// Every test starts from the rows SetUp writes as the owner: three users who the cases take to be
// UserIDs 1, 2 and 3 in insertion order, all in group 0, four messages that each run between user
// 3 and another user, and one errorlog row.
class ServerAccounts : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_PG_SERVER();
    // A new PgTestDatabase is made for each test and held by base_; owner_ reaches it through
    // uri(), every login through uriAs().
    base_ = std::make_unique<PgTestDatabase>();
    // owner_ writes the seed rows, reads every check through scalar() and runs the owner's
    // UpgradeSchema in the later tests.
    owner_.setLocation(base_->uri());
    // Anna's and Boss's account names are spelt otherwise than their logins.
    owner_.execScript(
        "INSERT INTO Users (AccountName, FName, LName, Administrator) VALUES "
        "('ANNA', 'Anna', 'Berg', FALSE), ('Boss', 'Bo', 'Sand', TRUE), "
        "('COL', 'Col', 'Lee', FALSE);"
        "INSERT INTO GroupMembers (GroupID, UserID) SELECT 0, UserID FROM Users;"
        "INSERT INTO Messages (FromUserID, ToUserID, Subject) VALUES (3, 2, 'col to boss'), "
        "(2, 3, 'boss to col'), (3, 1, 'col to anna'), (1, 3, 'anna to col');"
        "INSERT INTO errorlog (message) VALUES ('kept');");
  }
  // What one script does as `login`: empty when it ran, else the server's refusal.
  QString as(const QString& login, const QString& sql) {
    // A fresh connection for each call, so one script's session never carries over into the next
    // case.
    SqlDatabase db;
    db.setLocation(base_->uriAs(login));
    try {
      // All statements of the script run in this one transaction, so the empty result at the
      // return means every statement and the commit completed; a throw from either is caught
      // below.
      SqlTransaction tx(db);
      db.execScript(sql);
      tx.commit();
      return {};
    } catch (const AppError& e) {
      return e.message();
    }
  }
  // Reads as the given login without a SqlTransaction and returns the first column of the first
  // row, so row-level rules decide how many rows the count sees.
  qint64 seenBy(const QString& login, const QString& sql) {
    SqlDatabase db;
    db.setLocation(base_->uriAs(login));
    return db.engine().query(sql).rows.value(0).value(0).toLongLong();
  }
  // The same read as the owner, who sees every row; each case's check goes through here.
  qint64 scalar(const QString& sql) {
    return owner_.engine().query(sql).rows.value(0).value(0).toLongLong();
  }

  std::unique_ptr<PgTestDatabase> base_;
  SqlDatabase owner_;
};

// One step of the table test: who runs what, how the server must answer, and what the owner must
// then find.
struct Case {
  const char* what;
  const char* login;
  const char* sql;
  // When set, the fragment must occur in the returned message.
  const char* refusal;  // nullptr: it runs (and may change nothing)
  // Read in both branches, so a refused case must leave this value as it was.
  const char* check;    // read as the owner afterwards
  // Holds the check's value after this case and every case before it, since all run on one
  // database.
  qint64 expected;
};
}  // namespace

// The counts carry over: Messages starts at 4, Anna's 'hello' makes 5, so her refused DELETE
// leaves 5 and her deletion of 'hello' 4; Users stays 3 until the newcomer registers, then 4. An
// allowed case can still change nothing, as Anna's update of Col's phone shows.
TEST_F(ServerAccounts, EachLoginDoesWhatTheProgramLetsThatPersonDoAndNoMore) {
  // Anna is 1, Boss (administrator) 2, Col 3. In order: a case may rely on one before it.
  const Case cases[] = {
      {"Anna makes herself administrator", "anna",
       "UPDATE Users SET Administrator = TRUE WHERE UserID = 1;", kRefusedByFlag,
       "SELECT COUNT(*) FROM Users WHERE Administrator", 1},
      {"Anna renames her account to Boss's", "anna",
       "UPDATE Users SET AccountName = 'BOSS' WHERE UserID = 1;", kRefusedByFlag,
       "SELECT COUNT(*) FROM Users WHERE AccountName = 'ANNA'", 1},
      {"Anna sets Col's status", "anna",
       "UPDATE Users SET Status = 3 WHERE UserID = 3;"
       "INSERT INTO StateDelta (UserID, StateID, Note) VALUES (3, 3, '');",
       kRefusedInJournal, "SELECT Status FROM Users WHERE UserID = 3", 1},
      {"Anna sets her own status, with its journal row", "anna",
       "UPDATE Users SET Status = 3, Note = 'out' WHERE UserID = 1;"
       "INSERT INTO StateDelta (UserID, StateID, Note) VALUES (1, 3, 'out');",
       nullptr, "SELECT COUNT(*) FROM StateDelta WHERE UserID = 1 AND StateID = 3", 1},
      {"Anna edits her own details", "anna",
       "UPDATE Users SET Phone = '555', LunchMin = 30, DisplayGroup = 0 WHERE UserID = 1;", nullptr,
       "SELECT LunchMin FROM Users WHERE UserID = 1", 30},
      {"Anna edits Col's details", "anna", "UPDATE Users SET Phone = '666' WHERE UserID = 3;",
       nullptr, "SELECT COUNT(*) FROM Users WHERE Phone = '666'", 0},
      {"Anna appends a journal row without a status change", "anna",
       "INSERT INTO StateDelta (UserID, StateID, Note) VALUES (1, 3, '');", kRefusedInJournal,
       "SELECT COUNT(*) FROM StateDelta", 1},
      {"Anna chooses a journal id at the end of the range", "anna",
       "UPDATE Users SET Status = 1 WHERE UserID = 1;"
       "INSERT INTO StateDelta (DeltaID, UserID, StateID) VALUES (2147483000, 1, 1);",
       kRefusedByRight, "SELECT MAX(DeltaID) FROM StateDelta", 1},
      {"Anna moves the journal's ids on", "anna",
       "SELECT setval('statedelta_deltaid_seq', 2147483000);", kRefusedByRight,
       "SELECT last_value FROM statedelta_deltaid_seq", 1},
      {"Anna draws journal ids", "anna", "SELECT nextval('statedelta_deltaid_seq');",
       kRefusedByRight, "SELECT last_value FROM statedelta_deltaid_seq", 1},
      {"Anna trims the journal", "anna", "DELETE FROM StateDelta;", kRefusedByRight,
       "SELECT COUNT(*) FROM StateDelta", 1},
      {"Anna empties the journal", "anna", "TRUNCATE StateDelta;", kRefusedByRight,
       "SELECT COUNT(*) FROM StateDelta", 1},
      {"Anna locks the journal against everyone's writes", "anna",
       "LOCK TABLE StateDelta IN EXCLUSIVE MODE;", kRefusedByRight,
       "SELECT COUNT(*) FROM StateDelta", 1},
      {"Anna sends a message as Col", "anna",
       "INSERT INTO Messages (FromUserID, ToUserID, Subject) VALUES (3, 2, 'forged');",
       kRefusedByRow, "SELECT COUNT(*) FROM Messages WHERE Subject = 'forged'", 0},
      {"Anna sends a message as herself: the server raises Col's flag", "anna",
       "INSERT INTO Messages (FromUserID, ToUserID, TimeSent, Subject, Message) "
       "VALUES (1, 3, LOCALTIMESTAMP(0), 'hello', '');"
       "UPDATE Users SET NewMessages = TRUE WHERE UserID = 3;",
       nullptr, "SELECT COUNT(*) FROM Users WHERE UserID = 3 AND NewMessages", 1},
      {"Anna marks Boss's messages read", "anna",
       "UPDATE Messages SET TimeRead = LOCALTIMESTAMP(0) WHERE ToUserID = 2;", nullptr,
       "SELECT COUNT(*) FROM Messages WHERE TimeRead IS NOT NULL", 0},
      {"Anna marks her own message read", "anna",
       "UPDATE Messages SET TimeRead = LOCALTIMESTAMP(0) WHERE ToUserID = 1;", nullptr,
       "SELECT COUNT(*) FROM Messages WHERE TimeRead IS NOT NULL", 1},
      {"Anna deletes a message between others", "anna", "SELECT pellora_delete_message(2);",
       nullptr, "SELECT COUNT(*) FROM Messages WHERE FromUserID = 2", 1},
      {"Anna deletes messages with SQL of her own", "anna", "DELETE FROM Messages;",
       kRefusedByRight, "SELECT COUNT(*) FROM Messages", 5},
      {"Anna deletes a message she sent", "anna",
       "SELECT pellora_delete_message(MessageID) FROM Messages WHERE Subject = 'hello';", nullptr,
       "SELECT COUNT(*) FROM Messages WHERE Subject = 'hello'", 0},
      {"Anna empties the error log", "anna", "DELETE FROM errorlog;", kRefusedByRight,
       "SELECT COUNT(*) FROM errorlog", 1},
      {"Anna writes to the error log", "anna",
       "INSERT INTO errorlog (eventtime, message, username) VALUES (LOCALTIMESTAMP(0), 'x', "
       "'ANNA');",
       nullptr, "SELECT COUNT(*) FROM errorlog", 2},
      {"Anna adds a group", "anna", "INSERT INTO Groups (GroupName) VALUES ('Mine');",
       kRefusedByRow, "SELECT COUNT(*) FROM Groups", 1},
      {"Anna puts Col in a group", "anna",
       "INSERT INTO GroupMembers (GroupID, UserID) VALUES (0, 3);", kRefusedByRow,
       "SELECT COUNT(*) FROM GroupMembers WHERE UserID = 3", 1},
      {"Anna changes her own memberships", "anna",
       "SELECT pellora_leave_groups(1);"
       "INSERT INTO GroupMembers (GroupID, UserID) VALUES (0, 1);",
       nullptr, "SELECT COUNT(*) FROM GroupMembers WHERE UserID = 1", 1},
      {"Anna takes Col out of her groups", "anna", "SELECT pellora_leave_groups(3);",
       kRefusedByFunction, "SELECT COUNT(*) FROM GroupMembers WHERE UserID = 3", 1},
      {"Anna deletes Col", "anna", "DELETE FROM Users WHERE UserID = 3;", kRefusedByRight,
       "SELECT COUNT(*) FROM Users WHERE UserID = 3", 1},
      {"Anna deletes Col as an administrator would", "anna", "SELECT pellora_delete_user(3);",
       kRefusedByFunction, "SELECT COUNT(*) FROM Users WHERE UserID = 3", 1},
      {"Anna deletes group 0", "anna", "SELECT pellora_delete_group(0);", kRefusedByFunction,
       "SELECT COUNT(*) FROM Groups", 1},
      {"Anna clears the roll call's off-site states", "anna", "SELECT pellora_clear_off_site();",
       kRefusedByFunction, "SELECT COUNT(*) FROM Groups", 1},
      // Any lock beyond a row's holds up every status change and F5 for as long as the
      // session runs, busy or not: no staff login may take one.
      {"Anna locks Users against everyone's status changes", "anna",
       "LOCK TABLE Users IN SHARE MODE;", kRefusedByRight, "SELECT COUNT(*) FROM Users", 3},
      {"Anna locks the memberships against every board's read", "anna",
       "LOCK TABLE GroupMembers IN ACCESS EXCLUSIVE MODE;", kRefusedByRight,
       "SELECT COUNT(*) FROM Users", 3},
      {"Anna locks the messages", "anna", "LOCK TABLE Messages IN EXCLUSIVE MODE;", kRefusedByRight,
       "SELECT COUNT(*) FROM Users", 3},
      {"Anna locks the groups", "anna", "LOCK TABLE Groups IN SHARE MODE;", kRefusedByRight,
       "SELECT COUNT(*) FROM Users", 3},
      {"Anna locks the off-site states", "anna", "LOCK TABLE RollCallOffSite IN SHARE MODE;",
       kRefusedByRight, "SELECT COUNT(*) FROM Users", 3},
      {"Anna registers an account of another name", "anna",
       "INSERT INTO Users (AccountName) VALUES ('MALLORY');", kRefusedByRow,
       "SELECT COUNT(*) FROM Users", 3},
      {"A newcomer registers as administrator", "newbie",
       "INSERT INTO Users (AccountName, Administrator) VALUES ('NEWBIE', TRUE);", kRefusedByRow,
       "SELECT COUNT(*) FROM Users", 3},
      {"A newcomer registers and joins group 0", "newbie",
       "INSERT INTO Users (AccountName, FName) VALUES ('NEWBIE', 'New');"
       "INSERT INTO GroupMembers (GroupID, UserID) "
       "SELECT 0, UserID FROM Users WHERE AccountName = 'NEWBIE';",
       nullptr, "SELECT COUNT(*) FROM GroupMembers", 4},
      {"The newcomer registers a second row of the same account", "newbie",
       "INSERT INTO Users (AccountName, FName) VALUES ('newbie', 'Again');", kRefusedByRow,
       "SELECT COUNT(*) FROM Users", 4},
      {"A newcomer chooses the id the next registration would draw", "tester",
       "INSERT INTO Users (UserID, AccountName) VALUES (5, 'TESTER');", kRefusedByRight,
       "SELECT COUNT(*) FROM Users", 4},
      {"Anna writes a note of two megabytes", "anna",
       "UPDATE Users SET Note = repeat('x', 2000000) WHERE UserID = 1;", kRefusedByLimit,
       "SELECT MAX(length(Note)) FROM Users", 3},
      {"Anna sends a message of two megabytes", "anna",
       "INSERT INTO Messages (FromUserID, ToUserID, Subject, Message) "
       "VALUES (1, 3, 'long', repeat('x', 2000000));",
       kRefusedByLimit, "SELECT COUNT(*) FROM Messages WHERE Subject = 'long'", 0},
      {"A login outside the staff role reads the board", "stranger", "SELECT * FROM Users;",
       kRefusedByRight, "SELECT COUNT(*) FROM Users", 4},
      {"Boss sets Col's status, with its journal row", "boss",
       "UPDATE Users SET Status = 4 WHERE UserID = 3;"
       "INSERT INTO StateDelta (UserID, StateID, Note) VALUES (3, 4, '');",
       nullptr, "SELECT Status FROM Users WHERE UserID = 3", 4},
      {"Boss edits Col's details and makes her administrator", "boss",
       "UPDATE Users SET Phone = '777', Administrator = TRUE WHERE UserID = 3;", nullptr,
       "SELECT COUNT(*) FROM Users WHERE Administrator", 2},
      {"Boss adds a group and puts Anna in it", "boss",
       "INSERT INTO Groups (GroupName) VALUES ('Sales');"
       "INSERT INTO GroupMembers (GroupID, UserID) VALUES (1, 1);",
       nullptr, "SELECT COUNT(*) FROM GroupMembers WHERE GroupID = 1", 1},
      {"Boss chooses a journal id", "boss",
       "UPDATE Users SET Status = 1 WHERE UserID = 2;"
       "INSERT INTO StateDelta (DeltaID, UserID, StateID) VALUES (2147483000, 2, 1);",
       kRefusedByRight, "SELECT MAX(DeltaID) < 100 FROM StateDelta", 1},
      {"Boss deletes Col, the messages to her go too", "boss",
       "SELECT pellora_delete_user(3);"
       "INSERT INTO StateDelta (UserID, StateID, Note) VALUES (3, -1, '');",
       nullptr,
       "SELECT (SELECT COUNT(*) FROM Users WHERE UserID = 3) + (SELECT COUNT(*) FROM Messages "
       "WHERE ToUserID = 3) + (SELECT COUNT(*) FROM GroupMembers WHERE UserID = 3)",
       0},
  };
  // Array order matters: Boss's INSERT INTO GroupMembers uses GroupID 1 for the group he adds just
  // before, and the note check's 3 is the length of 'out' from Anna's earlier status case.
  for (const Case& c : cases) {
    // Names the case in every failure reported in this iteration.
    SCOPED_TRACE(c.what);
    const QString outcome = as(c.login, c.sql);
    // A refusal is checked by fragment only; an allowed case must come back with an empty message.
    if (c.refusal)
      EXPECT_TRUE(outcome.contains(c.refusal)) << "outcome: " << outcome.toStdString();
    else
      EXPECT_TRUE(outcome.isEmpty()) << outcome.toStdString();
    // Compares the owner's reading with expected; for the Boss journal-id case the check is a
    // comparison, expected to read as 1.
    EXPECT_EQ(scalar(c.check), c.expected);
  }
}

// With no cases run, each login sees only the messages it sent or received.
TEST_F(ServerAccounts, MessagesAreReadOnlyByTheirSenderAndRecipientAdministratorsIncluded) {
  // Anna is in messages 3→1 and 1→3: two of the four.
  EXPECT_EQ(seenBy("anna", "SELECT COUNT(*) FROM Messages"), 2);
  // Boss sees 3→2 and 2→3, the other two; being administrator adds none.
  EXPECT_EQ(seenBy("boss", "SELECT COUNT(*) FROM Messages"), 2);
  EXPECT_EQ(seenBy("anna", "SELECT COUNT(*) FROM Messages WHERE Subject = 'boss to col'"), 0);
  EXPECT_EQ(seenBy("anna", "SELECT COUNT(*) FROM Users"), 3);  // the board is everyone's
  // Reading errorlog is refused to Anna, although she may insert into it in the table test.
  EXPECT_TRUE(as("anna", "SELECT * FROM errorlog;").contains(kRefusedByRight));
}

// A colleague who leaves a status change uncommitted holds up nobody's writes, and boards
// read past it without losing it.
TEST_F(ServerAccounts, AnOpenTransactionOfOneLoginHoldsUpNoOneElse) {
  // Anna's connection holds an open transaction from here until the commit further down.
  SqlDatabase anna;
  anna.setLocation(base_->uriAs("anna"));
  // Kept on the heap so the commit can come after Boss's writes and the board's reads.
  auto held = std::make_unique<SqlTransaction>(anna);
  anna.execScript(
      "UPDATE Users SET Status = 3 WHERE UserID = 1;"
      "INSERT INTO StateDelta (UserID, StateID, Note) VALUES (1, 3, 'held');");

  SqlDatabase boss;
  boss.setLocation(base_->uriAs("boss"));
  boss.setBusyTimeoutMs(2000);  // a wait for Anna's transaction would fail as Busy
  const QDateTime now = QDateTime::currentDateTime();
  // Boss writes two status changes for himself while Anna's rows are still uncommitted; these land
  // as the journal's next ids.
  StatusWriter(boss).write(2, 4, now, now.addSecs(3600), false, "home");
  StatusWriter(boss).write(2, 5, now, now, true, "busy");

  // Two boards: one reads the journal, one has just started and reads the whole listing.
  SqlDatabase board;
  // Reads as newbie, a login with no Users row in this test.
  board.setLocation(base_->uriAs("newbie"));
  BoardRequest byJournal;
  BoardSnapshot s = ReadBoard(board, byJournal);
  ASSERT_FALSE(s.full);
  ASSERT_EQ(s.rows.size(), 2u);  // Boss's two; Anna's id lies below them, not yet committed
  EXPECT_EQ(s.rows[0].id, 2);
  // Nothing is settled while an id below Boss's rows is still open, so a later read from this
  // position starts again from the bottom.
  EXPECT_EQ(s.position.settled, 0);
  // The next journal read starts from the position this read returned.
  byJournal.journal = s.position;
  BoardRequest started;
  // A full read also reports settled 0 while Anna's transaction is open.
  started.full = true;
  s = ReadBoard(board, started);
  ASSERT_TRUE(s.full);
  EXPECT_EQ(s.position.settled, 0);
  started.journal = s.position;
  // From here on this request reads the journal from the full read's position, like the first one.
  started.full = false;

  // Anna's journal row and status become visible to the others only now.
  held->commit();
  for (BoardRequest* request : {&byJournal, &started}) {
    s = ReadBoard(board, *request);
    ASSERT_FALSE(s.full);
    // Both requests now get all three rows, Anna's first: the uncommitted id was not skipped.
    ASSERT_EQ(s.rows.size(), 3u);
    EXPECT_EQ(s.rows[0].note, "held");
    // Ids 1 to 3 are all committed, so the position settles at 3 with no gap left.
    EXPECT_EQ(s.position.settled, 3);
    EXPECT_FALSE(s.position.hasHoles());
  }
}

// A database an earlier version made let staff delete, and so lock, whole tables: its
// owner's next start brings it to the functions; a staff login's start changes nothing.
TEST_F(ServerAccounts, TheOwnersStartTakesTheLockingRightsAnEarlierVersionGave) {
  // Drops the five functions and gives DELETE back on the five tables to the staff role,
  // rebuilding the rights of a database from before the functions.
  owner_.execScript(
      "DROP FUNCTION pellora_delete_user(integer), pellora_delete_group(integer), "
      "pellora_leave_groups(integer), pellora_delete_message(integer), "
      "pellora_clear_off_site();"
      "GRANT DELETE ON Users, Groups, GroupMembers, Messages, RollCallOffSite TO pellora_staff;");
  // A SHARE lock on Users is the probe: these rights let Anna take it.
  const QString lock = "LOCK TABLE Users IN SHARE MODE;";
  ASSERT_TRUE(as("anna", lock).isEmpty()) << "the earlier version's rights";
  {
    // Closed at the end of the block, before Anna's next try.
    SqlDatabase staff;
    staff.setLocation(base_->uriAs("boss"));
    UpgradeSchema(staff);
  }
  EXPECT_TRUE(as("anna", lock).isEmpty()) << "a staff login's start changed the database";
  // Only the owner's run is expected to take the rights back and create the functions again.
  UpgradeSchema(owner_);
  EXPECT_TRUE(as("anna", lock).contains(kRefusedByRight));
  // Message 1 is Col's to Boss; as its recipient Boss may delete it through the restored function.
  EXPECT_TRUE(as("boss", "SELECT pellora_delete_message(1);").isEmpty());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Messages WHERE MessageID = 1"), 0);
  // A second run must keep the functions in place, as Anna's refused call below shows.
  UpgradeSchema(owner_);  // once is enough; again changes nothing
  EXPECT_TRUE(as("anna", "SELECT pellora_delete_user(3);").contains(kRefusedByFunction));
}

// The limits on the text columns came later: the owner's next start adds them to the tables
// an earlier version made, and keeps every row already there, however long.
TEST_F(ServerAccounts, TheOwnersStartAddsTheTextLimitsAnEarlierVersionLacked) {
  // Removes the five text constraints by name, rebuilding an earlier database's tables.
  owner_.execScript(
      "ALTER TABLE Users DROP CONSTRAINT users_note_check, DROP CONSTRAINT users_location_check;"
      "ALTER TABLE StateDelta DROP CONSTRAINT statedelta_note_check;"
      "ALTER TABLE Messages DROP CONSTRAINT messages_message_check;"
      "ALTER TABLE errorlog DROP CONSTRAINT errorlog_message_check;");
  // 1048577 single-byte characters, so octet_length below reads the same number.
  const QString longNote =
      "UPDATE Users SET Note = repeat('x', 1048577) WHERE AccountName = 'ANNA';";
  // Without the constraints Anna can store the long note.
  ASSERT_TRUE(as("anna", longNote).isEmpty()) << "the earlier version's tables";
  {
    SqlDatabase staff;
    staff.setLocation(base_->uriAs("boss"));
    UpgradeSchema(staff);
  }
  // A staff login's run must add none of the five constraints.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM pg_constraint WHERE conname IN ('users_note_check', "
                   "'users_location_check', 'statedelta_note_check', 'messages_message_check', "
                   "'errorlog_message_check')"),
            0)
      << "a staff login's start changed the tables";
  UpgradeSchema(owner_);
  // After the owner's run the same update is refused by name.
  EXPECT_TRUE(as("anna", longNote).contains("users_note_check"));
  // The note stored before the upgrade is kept at full length.
  EXPECT_EQ(scalar("SELECT octet_length(Note) FROM Users WHERE AccountName = 'ANNA'"), 1048577);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM pg_constraint WHERE conname IN ('users_note_check', "
                   "'users_location_check', 'statedelta_note_check', 'messages_message_check', "
                   "'errorlog_message_check')"),
            5);
  UpgradeSchema(owner_);  // once is enough; again changes nothing
  // A row with an over-long note can still be updated to a short one.
  EXPECT_TRUE(as("anna", "UPDATE Users SET Note = 'short' WHERE AccountName = 'ANNA';").isEmpty());
}
