// The stores and the board on both engines: the shared file and a PostgreSQL server.
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <functional>
#include <iostream>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "core/board/BoardReader.h"
#include "core/data/DatabaseCopy.h"
#include "core/data/DatabaseSchema.h"
#include "core/data/DbLocation.h"
#include "core/data/ErrorLog.h"
#include "core/data/MovedDatabase.h"
#include "core/journal/StatusJournal.h"
#include "core/messaging/MessageStore.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "core/sql/SqlQuery.h"
#include "core/sql/SqlReadTransaction.h"
#include "core/sql/SqlTransaction.h"
#include "core/status/OwnStatus.h"
#include "core/status/StatusWriter.h"
#include "gui/dialogs/StaffDetailsDialog.h"

class OnEngine : public EngineBoardTest {
 protected:
  void TearDown() override {
    other_.reset();
    BoardTest::TearDown();
  }
  // A second client on the same database: its own session, connection and board.
  BoardWindow& secondClient(const QString& logon) {
    other_ = std::make_unique<Windows>();
    BoardWindow& board = other_->main();
    board.session().db().setLocation(dbLocation());
    board.GetStates();
    board.LoadLocalUser(logon);
    board.UpdateUserListFull();
    return board;
  }
  std::unique_ptr<Windows> other_;
};

INSTANTIATE_ON_BOTH_ENGINES(OnEngine);

TEST_P(OnEngine, AStatusWithItsNoteReachesTheRowTheJournalAndAnotherBoard) {
  const int colleague = insertUser("COLL", "Col", "League");
  start();
  BoardWindow& other = secondClient("COLL");
  ASSERT_EQ(other.session().localUserId(), colleague);

  const QString note = QString::fromUtf8("O'Brien \\ Müller ✓ 100%_");
  const QDateTime out = Clock::now();
  const qint64 drawn = session().writer().write(localId, 6, out, out.addSecs(3600), false, note);
  EXPECT_EQ(drawn, scalar("SELECT MAX(DeltaID) FROM StateDelta"));
  EXPECT_EQ(scalar("SELECT Status FROM Users WHERE UserID = " + QString::number(localId)), 6);
  EXPECT_EQ(text("SELECT Note FROM Users WHERE UserID = " + QString::number(localId)), note);
  EXPECT_EQ(firstField("SELECT Available FROM Users WHERE UserID = " + QString::number(localId))
                ->asBoolean(),
            false);
  EXPECT_EQ(firstField("SELECT InTime FROM Users WHERE UserID = " + QString::number(localId))
                ->asDateTime(),
            out.addSecs(3600));

  other.UpdateUserListDelta();
  const ShownLine line = lineOf(other, localId);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->text(BoardModel::Status), "Internal Appointment");
  EXPECT_EQ(line->text(BoardModel::Note), note);
  EXPECT_EQ(other.session().lastDeltaId(), static_cast<qint32>(session().journal().newestId()));

  // Available again, as most states are.
  session().writer().write(localId, 1, out, out, true, QString());
  EXPECT_TRUE(firstField("SELECT Available FROM Users WHERE UserID = " + QString::number(localId))
                  ->asBoolean());
}

TEST_P(OnEngine, TheToolbarKeepsTheStatesInIdOrderAfterARenameAndBeyondItsButtons) {
  start();
  // A server keeps an updated row elsewhere, and gives rows back in no order of its own.
  exec(
      "UPDATE States SET StateDescription = 'Canteen' WHERE StateID = 3;"
      "UPDATE States SET StateDescription = 'Present' WHERE StateID = 1;");
  QString more;
  for (int id = 20; id >= 8; --id)
    more += QString("INSERT INTO States (StateID, StateDescription, IconIndex) VALUES(%1,'S%1',8);")
                .arg(id);
  exec(more);
  frmMain->GetStates();
  QStringList shown;
  const auto* bar = child<QToolBar>(*frmMain, "ToolBar");
  for (QAction* a : bar->actions())
    if (a->isVisible()) shown << qobject_cast<QToolButton*>(bar->widgetForAction(a))->text();
  EXPECT_EQ(shown,
            QStringList({"Present", "Back in 5", "Canteen", "Home", "DND", "Internal Appointment",
                         "External Appointment", "S8", "S9", "S10", "S11", "S12", "S13", "S14"}));
}

TEST_P(OnEngine, OnesOwnStatusIsSetFromOutsideTheWindowOrRefusedWithAReason) {
  insertUser("TESTER", "Tess", "Ter");
  SqlDatabase db;
  db.setLocation(dbLocation());
  const QDateTime now(QDate(2026, 3, 11), QTime(10, 0));
  struct Case {
    OwnStatusRequest request;
    QString logon;
    bool written;
    QString message;
    QDateTime back = {};  // stored as due back, when written
  } cases[] = {
      {{"lunch", "canteen", "13:15"},
       "TESTER",
       true,
       "Your status is Lunch, back 13:15.",
       QDateTime(now.date(), QTime(13, 15))},
      // Without --back, the status dialog's rules: the person's lunch, the start of their
      // next working day (a Wednesday here), the state's own minutes away.
      {{"Lunch", "", ""}, "TESTER", true, "Your status is Lunch, back 11:00.", now.addSecs(3600)},
      {{"home", "", ""},
       "TESTER",
       true,
       "Your status is Home, back Thu 08:00.",
       QDateTime(now.date().addDays(1), QTime(8, 0))},
      {{"External Appointment", "", ""},
       "TESTER",
       true,
       "Your status is External Appointment, back 12:00.",
       now.addSecs(7200)},
      // A state one is not away in has no time to be back.
      {{"5", "", ""}, "TESTER", true, "Your status is DND."},
      {{"In", "", ""}, "TESTER", true, "Your status is In."},
      {{"Back in 5", "", ""}, "TESTER", true, "Your status is Back in 5, back 10:05."},
      {{"Lnch", "", ""},
       "TESTER",
       false,
       "There is no state 'Lnch'. The states are: In, Back in 5, Lunch, Home, DND, Internal "
       "Appointment, External Appointment."},
      {{"In", "", "25:00"},
       "TESTER",
       false,
       "'25:00' is no time of day: give it as HH:MM, for example 14:30."},
      {{"In", "", "09:00"}, "TESTER", false, "09:00 has passed already today."},
      {{"In", "", ""},
       "NOBODY",
       false,
       "NOBODY is not registered on this board: start Pellora once to register."},
  };
  int journal = 0;
  for (const auto& c : cases) {
    const OwnStatusOutcome got = SetOwnStatus(db, c.logon, c.request, now);
    EXPECT_EQ(got.written, c.written) << c.request.state.toStdString();
    EXPECT_EQ(got.message, c.message);
    if (got.written) ++journal;
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM StateDelta"), journal) << c.message.toStdString();
    if (c.back.isValid()) {
      EXPECT_EQ(firstField("SELECT InTime FROM Users WHERE AccountName = 'TESTER'")->asDateTime(),
                c.back)
          << c.message.toStdString();
    }
  }
  // The last one written stands, with its note and times.
  EXPECT_EQ(text("SELECT Status FROM Users WHERE AccountName = 'TESTER'"), "2");
  EXPECT_EQ(firstField("SELECT InTime FROM Users WHERE AccountName = 'TESTER'")->asDateTime(),
            now.addSecs(300));
}

TEST_P(OnEngine, RecordsGroupsAndDeletionKeepTheirRowsTogether) {
  start(true);
  StaffDetails d;
  d.accountName = "NEWBIE";
  d.firstName = "New";
  d.lastName = "Bie";
  d.email = "new@example.com";
  const qint64 id = session().staff().saveDetails(d, true);
  ASSERT_GT(id, localId);
  EXPECT_EQ(session().staff().GetUserEmail(static_cast<int>(id)), "new@example.com");
  EXPECT_EQ(session().groups().membershipsOf(static_cast<int>(id)), std::vector<int>{0});

  session().groups().add("Sales & Support");
  session().groups().add("Accounts");
  const auto groups = session().groups().byName();
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].name, "Accounts");
  EXPECT_GT(groups[0].id, 0);  // new groups count up from group 0
  EXPECT_TRUE(session().groups().exists("Sales & Support"));
  session().groups().setMemberships(static_cast<int>(id), {groups[0].id, groups[2].id});
  auto members = session().groups().membershipsOf(static_cast<int>(id));
  std::sort(members.begin(), members.end());
  std::vector<int> expected{0, groups[0].id, groups[2].id};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(members, expected);
  session().groups().remove(groups[0].id);
  EXPECT_EQ(session().groups().membershipsOf(static_cast<int>(id)).size(), 2u);

  session().messages().send(localId, static_cast<int>(id), Clock::now(), "Hi", "there");
  session().staff().deleteUser(static_cast<int>(id));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Users WHERE UserID = " + QString::number(id)), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM GroupMembers WHERE UserID = " + QString::number(id)), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Messages WHERE ToUserID = " + QString::number(id)), 0);
  EXPECT_EQ(scalar("SELECT StateID FROM StateDelta ORDER BY DeltaID DESC LIMIT 1"),
            kUserDeletedState);
}

TEST_P(OnEngine, MessagesRaiseAndLowerTheFlagWithTheirStamps) {
  const int colleague = insertUser("COLL", "Col", "League");
  start();
  MessageStore& store = session().messages();
  ASSERT_TRUE(store.send(localId, colleague, Clock::now(), "Lunch?", "At 'noon'\r\nok"));
  ASSERT_TRUE(store.send(localId, colleague, Clock::now().addSecs(60), "Second", ""));
  EXPECT_FALSE(store.send(localId, 99999, Clock::now(), "Nobody", ""));
  // The colleague reads them on a client of their own.
  SqlDatabase theirs;
  theirs.setLocation(setupLocation());
  MessageStore colleagues(theirs);
  EXPECT_TRUE(colleagues.NewMessages(colleague));
  const auto unread = colleagues.unread(colleague);
  ASSERT_EQ(unread.size(), 2u);
  EXPECT_EQ(colleagues.message(unread[0])->body, "At 'noon'\r\nok");
  colleagues.MarkMessageRead(unread[0], colleague, Clock::now());
  EXPECT_TRUE(colleagues.NewMessages(colleague));  // one unread is left
  const QDateTime stamp = colleagues.MarkMessageRead(unread[1], colleague, Clock::now());
  EXPECT_FALSE(colleagues.NewMessages(colleague));
  EXPECT_EQ(colleagues.message(unread[1])->timeRead, stamp);
  EXPECT_EQ(store.mailbox(localId).size(), 2u);
  store.remove(unread[0]);
  EXPECT_EQ(colleagues.mailbox(colleague).size(), 1u);
}

TEST_P(OnEngine, SearchMatchesAnyCaseWithWildcardsAndTakesBackslashesAndQuotesAsTyped) {
  insertUser("MUE", QString::fromUtf8("Jürgen"), QString::fromUtf8("Müller"));
  insertUser("OBR", "Pat", "O'Brien");
  insertUser("BSL", "Back", "Sl\\ash");
  start();
  struct Case {
    const char* text;
    int hits;
  } cases[] = {{"müller", 1}, {"o'bri", 1}, {"l\\a", 1}, {"%", 4}, {"m_ller", 1}, {"zzz", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(session().staff().search(QString::fromUtf8(c.text)).size(),
              static_cast<size_t>(c.hits))
        << c.text;
}

TEST_P(OnEngine, AScriptThatFailsHalfWayLeavesNothingBehindAndTheErrorLogIsWritten) {
  start();
  const QString before = text("SELECT Note FROM Users WHERE UserID = " + QString::number(localId));
  EXPECT_THROW(session().db().execScript(
                   "UPDATE Users SET Note = 'changed' WHERE UserID = " + QString::number(localId) +
                   ";\r\nINSERT INTO NoSuchTable VALUES (1);"),
               AppError);
  EXPECT_EQ(text("SELECT Note FROM Users WHERE UserID = " + QString::number(localId)), before);
  // The connection is usable again at once.
  session().errorLog().insert("TfrmMain", "It's broken", "TESTER", "PC1");
  EXPECT_EQ(text("SELECT message FROM errorlog"), "It's broken");
  EXPECT_FALSE(firstField("SELECT eventtime FROM errorlog")->asDateTime().isNull());
}

// The server alone: its schema, its faults and the order of its journal.
class Server : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    REQUIRE_PG_SERVER();
  }
  static void addUsers(SqlDatabase& db, int count) {
    QString users;
    for (int u = 1; u <= count; ++u)
      users += QString("INSERT INTO Users (AccountName, Status) VALUES ('U%1', 1);").arg(u);
    db.execScript(users);
  }
  // A status change and its journal row, as a client writes them.
  static void setStatus(SqlDatabase& db, int user) {
    db.execScript(QString("UPDATE Users SET Status = 2 WHERE UserID = %1;\r\n"
                          "INSERT INTO StateDelta (UserID,StateID,Note) VALUES(%1,2,'');")
                      .arg(user));
  }
};

TEST(MovedDatabase, TheLocationForEveryoneKeepsNoLoginOrPassword) {
  struct Case {
    const char* given;
    const char* forEveryone;
  } cases[] = {
      {"postgresql://owner:secret@db.example.org:5433/pellora?sslmode=verify-full",
       "postgresql://db.example.org:5433/pellora?sslmode=verify-full"},
      {"postgresql:///pellora?host=/run/pg&user=pellora_owner&password=x",
       "postgresql:///pellora?host=/run/pg"},
      {"postgresql://db/pellora", "postgresql://db/pellora"},
  };
  for (const auto& c : cases) EXPECT_EQ(LocationForEveryone(c.given), c.forEveryone) << c.given;
}

// A client that opens the file an office moved away from says where the office went and
// never writes the file; Yes takes it to the new location.
TEST_F(Server, AMovedFileSaysWhereTheOfficeWentAndIsNeverWrittenAgain) {
  PgTestDatabase target(false);
  const int tess = insertUser("TESTER", "Tess", "Ter");
  SqlDatabase made;
  made.setLocation(target.uri());
  made.engine().createTables();
  made.close();
  ASSERT_TRUE(MarkMoved(path("board.QDB"), target.uri()));
  const QString to = LocationForEveryone(target.uri());
  const QString question = "The office's board has moved to " + to + ".\r\nThe file " +
                           path("board.QDB") +
                           " shows the board as it was when it moved and is no longer "
                           "written.\r\n\r\nSwitch to the new location now?";
  createForms();
  answer(MsgAnswer::No);
  frmMain->activateBoard();
  EXPECT_EQ(promptTexts(), QStringList{question});
  EXPECT_TRUE(session().isReadOnly());
  QObject source;
  source.setProperty("tag", 5);
  frmMain->StatusChangeClick(&source);
  frmMain->StatusMenuClick(&source);
  ASSERT_TRUE(waitUntil([this] { return session().writeQueue().pending() == 0; }));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM StateDelta"), 0);
  frmMain->Refresh1Click();  // F5 checks the access again: still never written
  EXPECT_TRUE(session().isReadOnly());
  destroyForms();

  // Yes: the board goes to the server, with the login of the person at the desk.
  prompts_.clear();
  qputenv("PGUSER", "tester");
  const auto unset = qScopeGuard([] { qunsetenv("PGUSER"); });
  {
    SqlDatabase owner;
    owner.setLocation(target.uri());
    owner.execScript(
        "INSERT INTO Users (AccountName, FName, LName) VALUES ('TESTER', 'Tess', "
        "'Ter');");
  }
  createForms();
  answer(MsgAnswer::Yes);
  frmMain->activateBoard();
  EXPECT_EQ(promptTexts(), QStringList{question});
  EXPECT_EQ(storedDBPath().toString(), to);
  EXPECT_EQ(session().db().location(), to);
  EXPECT_TRUE(session().movedTo().isEmpty());
  EXPECT_FALSE(session().isReadOnly());
  EXPECT_NE(session().localUserId(), 0);
  (void)tess;
}

// A board left open while the office moves learns of it at its next read, writes the old
// file no more, and sends what was clicked meanwhile to the new location once it follows,
// even where config.txt still names the old file.
TEST_F(Server, ABoardOpenDuringTheMoveFollowsItAndLosesNothing) {
  const QString file = path("board.QDB");
  {
    QFile config(path("config.txt"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(("FileDB=" + file + "\r\n").toUtf8());
  }
  start();
  const qint64 journal = scalar("SELECT COUNT(*) FROM StateDelta");
  const qint64 logged = scalar("SELECT COUNT(*) FROM errorlog");
  PgTestDatabase target(false);
  CopyDatabase(file, target.uri());
  MarkMoved(file, target.uri());
  const QString to = LocationForEveryone(target.uri());

  // Clicked before the board heard of it: held, not written to the old file.
  QObject dnd;
  dnd.setProperty("tag", 5);
  frmMain->StatusChangeClick(&dnd);
  ASSERT_TRUE(waitUntil([this] { return session().writeQueue().isHeld(); }));
  EXPECT_EQ(session().writeQueue().pending(), 1);
  EXPECT_TRUE(prompts().empty()) << promptTexts().join('|').toStdString();

  // The next read finds the note, says so as the start-up does, and Yes follows it.
  qputenv("PGUSER", "tester");
  const auto unset = qScopeGuard([] { qunsetenv("PGUSER"); });
  answer(MsgAnswer::Yes);
  frmMain->RefreshUserList();
  ASSERT_TRUE(waitUntil([&] { return session().db().location() == to; }))
      << promptTexts().join('|').toStdString();
  EXPECT_EQ(promptTexts(),
            QStringList{"The office's board has moved to " + to + ".\r\nThe file " + file +
                        " shows the board as it was when it moved and is no "
                        "longer written.\r\n\r\nSwitch to the new location now?"});
  EXPECT_EQ(GetDBPath(), to);
  EXPECT_FALSE(session().isReadOnly());
  ASSERT_TRUE(waitForStatusWrites());

  // The change landed on the server; the old file holds what it held at the move.
  SqlDatabase server;
  server.setLocation(target.uri());
  EXPECT_EQ(server.engine()
                .query("SELECT Status FROM Users WHERE AccountName = 'TESTER'")
                .rows.value(0)
                .value(0)
                .toInt(),
            5);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM StateDelta"), journal);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM errorlog"), logged);
  EXPECT_EQ(text("SELECT Status FROM Users WHERE AccountName = 'TESTER'"), "1");
  // Every later write to the old file is refused by name, whoever asks.
  SqlDatabase old;
  old.setLocation(file);
  try {
    old.execScript("UPDATE Users SET Note = 'x';");
    ADD_FAILURE() << "the moved file was written";
  } catch (const AppError& e) {
    EXPECT_EQ(e.kind(), FailureKind::Moved);
    EXPECT_EQ(e.origin(), "The office's board has moved to " + to + "; the file " + file +
                              " is no longer written.");
  }
}

TEST_F(Server, AnEmptyDatabaseIsGivenTheTablesOnlyWhenTheUserSaysSo) {
  PgTestDatabase empty(false);
  useBoardDatabase(empty.uri());
  createForms();
  answer(MsgAnswer::No);
  frmMain->activateBoard();
  SqlDatabase db;
  db.setLocation(empty.uri());
  EXPECT_EQ(CheckSchema(db).state, SchemaState::Empty);
  ASSERT_GE(prompts().size(), 2u);
  EXPECT_EQ(prompts()[0].text,
            "The database on the PostgreSQL server " + PgTestServerDir() + ":5432/" + empty.name() +
                " holds no Pellora tables yet. Create them now? The first person to register "
                "becomes its administrator.");
  EXPECT_TRUE(promptTexts().last().contains("holds no Pellora tables. Nothing was written to it."))
      << promptTexts().last().toStdString();
  destroyForms();
  prompts_.clear();

  // Yes: the tables are made and the first to register becomes the administrator.
  createForms();
  answer(MsgAnswer::Yes);
  onModal([](ModalDialog& dialog) {
    auto& details = dynamic_cast<StaffDetailsDialog&>(dialog);
    EXPECT_TRUE(child<QCheckBox>(details, "cbAdministrator")->isChecked());
    child<QLineEdit>(details, "edtFName")->setText("Anna");
    child<QLineEdit>(details, "edtLName")->setText("Smith");
    details.btnOKClick();
    return int(QDialog::Accepted);
  });
  frmMain->activateBoard();
  expectNoPendingScripts();
  EXPECT_EQ(CheckSchema(db).state, SchemaState::Complete);
  serverLocation_ = empty.uri();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Users"), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Users WHERE Administrator AND AccountName = 'TESTER'"), 1);
  ASSERT_TRUE(lineOf(*frmMain, session().localUserId()));
}

TEST_F(Server, ADatabaseWithOtherTablesIsRefusedAndNotWritten) {
  PgTestDatabase other(false);
  PgTestDatabase::admin("SELECT 1");
  {
    SqlDatabase db;
    db.setLocation(other.uri());
    db.execScript(
        "CREATE TABLE users (userid integer, name text); INSERT INTO users VALUES (1, 'x');");
    const SchemaCheck check = CheckSchema(db);
    EXPECT_EQ(check.state, SchemaState::Different);
    EXPECT_TRUE(check.detail.contains("tables missing: States")) << check.detail.toStdString();
    EXPECT_TRUE(check.detail.contains("Users.AccountName")) << check.detail.toStdString();
    EXPECT_THROW(CreateServerSchema(db), AppError);
  }
  useBoardDatabase(other.uri());
  createForms();
  frmMain->activateBoard();
  ASSERT_FALSE(prompts().empty());
  EXPECT_TRUE(promptTexts().last().contains("is not a Pellora database of this version"))
      << promptTexts().last().toStdString();
  SqlDatabase db;
  db.setLocation(other.uri());
  SqlQuery q(db);
  q.setText("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = 'public'");
  q.open();
  EXPECT_EQ(q.field(0).asInteger(), 1);
}

TEST_F(Server, FaultsNameTheServerAndCarryItsOwnError) {
  struct Case {
    QString location;
    QString serverSays;
  } cases[] = {
      {PgTestDatabase::uriOf("no_such_db"), "database \"no_such_db\" does not exist"},
      {"postgresql:///postgres?host=" + PgTestServerDir() + "&user=nobody_here",
       "role \"nobody_here\" does not exist"},
      {"postgresql:///postgres?host=/nonexistent/socket/dir", "No such file or directory"},
  };
  for (const Case& c : cases) {
    SqlDatabase db;
    db.setLocation(c.location);
    try {
      db.engine().query("SELECT 1");
      ADD_FAILURE() << "no failure for " << c.location.toStdString();
    } catch (const AppError& e) {
      EXPECT_EQ(e.typeName(), kServerUnreachable);
      EXPECT_TRUE(e.message().startsWith("Could not connect to the PostgreSQL server "))
          << e.message().toStdString();
      EXPECT_TRUE(e.message().contains(c.serverSays)) << e.message().toStdString();
    }
  }
}

TEST_F(Server, AServerThatIsDownAtStartOffersAnotherLocation) {
  useBoardDatabase("postgresql:///pellora?host=/nonexistent/socket/dir");
  createForms();
  answer(MsgAnswer::Yes);  // choose another location
  onModal([this](ModalDialog& dialog) {
    EXPECT_EQ(dialog.objectName(), "frmDBFile");
    return QDialog::Rejected;
  });
  frmMain->activateBoard();
  ASSERT_FALSE(prompts().empty());
  EXPECT_TRUE(prompts()[0].text.startsWith(
      "Could not connect to the PostgreSQL server /nonexistent/socket/dir:5432/pellora: "))
      << prompts()[0].text.toStdString();
  EXPECT_TRUE(
      prompts()[0].text.endsWith("\r\n\r\nDo you want to choose another database location?"));
  expectNoPendingScripts();
}

TEST_F(Server, ALostConnectionIsMendedForAReadAndToldAsUnreachableInsideATransaction) {
  PgTestDatabase base;
  SqlDatabase db;
  db.setLocation(base.uri());
  const auto endSessions = [&] {
    PgTestDatabase::admin(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" + base.name() +
        "' AND pid <> pg_backend_pid()");
  };
  db.engine().query("SELECT 1");
  endSessions();
  // A statement of its own is sent again on a new connection.
  EXPECT_EQ(db.engine().query("SELECT COUNT(*) FROM users").rows.value(0).value(0).toInt(), 0);
  // Inside a transaction nothing is sent again: what came before it would be lost.
  auto tx = std::make_unique<SqlTransaction>(db);
  db.execScript("UPDATE users SET Note = Note;");
  endSessions();
  try {
    db.execScript("UPDATE users SET Note = Note;");
    ADD_FAILURE() << "the lost connection went unnoticed";
  } catch (const AppError& e) {
    EXPECT_EQ(e.kind(), FailureKind::Unreachable) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains("(PostgreSQL server " + PgTestServerDir() + ":5432/" +
                                     base.name() + ")"))
        << e.message().toStdString();
  }
  tx.reset();  // rolled back
  EXPECT_EQ(db.engine().query("SELECT COUNT(*) FROM users").rows.value(0).value(0).toInt(), 0);
}

// A board reading the journal must never pass over a row that commits later with a smaller
// id, however many writers append at once: ids are drawn before the rows commit.
TEST_F(Server, TwoHundredConcurrentWritersLeaveNoJournalRowBehindAReader) {
  PgTestDatabase base;
  {
    // Every row stays, so the reader must have seen each one.
    SqlDatabase setup;
    setup.setLocation(base.uri());
    setup.execScript("DROP TRIGGER StateDeltaKeep ON StateDelta;");
  }
  constexpr int kWriters = 200;
  constexpr int kEach = 5;
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  std::mutex failuresLock;
  QStringList failures;
  std::atomic<bool> writing{true};
  std::set<qint64> seen;
  int passedOver = 0;
  int passesWithHoles = 0;
  int wholeListings = 0;

  std::thread reader([&] {
    SqlDatabase db;
    db.setLocation(base.uri());
    BoardRequest request;
    auto pass = [&] {
      // The whole listing shows every row committed when it was read: those the same
      // snapshot holds count as seen.
      SqlReadTransaction snapshot(db);
      const BoardSnapshot s = ReadBoard(db, request);
      if (s.full) {
        ++wholeListings;
        for (const auto& row : db.engine().query("SELECT DeltaID FROM StateDelta").rows)
          seen.insert(row.value(0).toLongLong());
      }
      for (const JournalRow& row : s.rows) seen.insert(row.id);
      if (s.position.hasHoles()) ++passesWithHoles;
      request.journal = s.position;
    };
    while (writing) pass();
    pass();
  });
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      // As a client's writer does: no limit on the wait for the journal's lock, and a busy
      // or unreachable server (a machine so loaded that a connection times out) tried again.
      SqlDatabase db;
      db.setLocation(base.uri());
      db.setBusyTimeoutMs(-1);
      auto again = [&](const std::function<void()>& f) {
        for (int tries = 0;; ++tries) {
          try {
            f();
            return;
          } catch (const AppError& e) {
            if (e.kind() == FailureKind::Refused || tries == 20) {
              const std::lock_guard g(failuresLock);
              failures << QString("writer %1: %2").arg(w).arg(e.message());
              return;
            }
          }
        }
      };
      again([&] { db.engine().query("SELECT 1"); });
      ++ready;
      while (!go) std::this_thread::yield();
      for (int i = 0; i < kEach; ++i) again([&] { setStatus(db, w + 1); });
    });
  while (ready < kWriters) std::this_thread::yield();
  go = true;
  for (auto& t : writers) t.join();
  writing = false;
  reader.join();

  EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
  SqlDatabase db;
  db.setLocation(base.uri());
  const SqlResult all = db.engine().query("SELECT DeltaID FROM StateDelta ORDER BY DeltaID");
  ASSERT_EQ(all.rows.size(), kWriters * kEach);
  for (const auto& row : all.rows)
    if (!seen.count(row[0].toLongLong())) ++passedOver;
  EXPECT_EQ(passedOver, 0);
  // Holes were met: the test would not notice a reader that skips them otherwise.
  std::cout << "passes that met a hole: " << passesWithHoles
            << ", whole listings read: " << wholeListings << "\n";
}

// Sixty writers that drew their ids after a colleague's and committed first push the board
// past what the journal keeps: it reads the whole listing, which cannot show the colleague's
// change yet. The change must still reach the board when it commits.
TEST_F(Server, AChangeCommittedBelowRowsAWholeListingReadReachesTheBoard) {
  PgTestDatabase base;
  SqlDatabase db;
  db.setLocation(base.uri());
  addUsers(db, 61);
  SqlDatabase board;
  board.setLocation(base.uri());
  BoardRequest request;
  request.journal = ReadBoard(board, request).position;

  SqlDatabase slow;
  slow.setLocation(base.uri());
  auto slowTx = std::make_unique<SqlTransaction>(slow);
  setStatus(slow, 1);  // draws the first id and does not commit yet
  for (int u = 2; u <= 61; ++u) setStatus(db, u);

  const BoardSnapshot past = ReadBoard(board, request);
  ASSERT_TRUE(past.full) << "the journal still served the board";
  for (const StaffLine& line : past.lines)
    EXPECT_EQ(line.status, line.userId == 1 ? 1 : 2) << "user " << line.userId;
  request.journal = past.position;

  slowTx->commit();
  slowTx.reset();
  const BoardSnapshot next = ReadBoard(board, request);
  bool reached = false;
  for (const JournalRow& row : next.rows) reached = reached || row.userId == 1;
  for (const StaffLine& line : next.lines)
    reached = reached || (line.userId == 1 && line.status == 2);
  EXPECT_TRUE(reached) << "the colleague's change was passed over; the board stands at "
                       << next.position.settled;
}

// A transaction left open elsewhere on the server, one that never touches the journal, must
// not keep a board reading the whole listing once it fell behind.
TEST_F(Server, ATransactionLeftOpenElsewhereKeepsNoBoardOnTheWholeListing) {
  PgTestDatabase base;
  SqlDatabase db;
  db.setLocation(base.uri());
  addUsers(db, 61);
  SqlDatabase idle;
  idle.setLocation(base.uri());
  auto idleTx = std::make_unique<SqlTransaction>(idle);
  idle.engine().query("SELECT pg_current_xact_id()");

  SqlDatabase board;
  board.setLocation(base.uri());
  BoardRequest request;
  const auto pass = [&] {
    BoardSnapshot s = ReadBoard(board, request);
    request.journal = s.position;
    return s;
  };
  pass();
  for (int u = 1; u <= 60; ++u) setStatus(db, u);  // the trim passes the board's position
  int wholeListings = 0;
  bool caughtUp = false;
  // Writers of other tests on the same server may hold it back for a few passes.
  QElapsedTimer waited;
  waited.start();
  while (!caughtUp && waited.elapsed() < 20000) {
    const BoardSnapshot s = pass();
    if (s.full) ++wholeListings;
    caughtUp = !s.full && !s.position.hasHoles() && s.position.settled == 60;
  }
  EXPECT_TRUE(caughtUp) << "still on the whole listing after " << wholeListings << " reads in 20 s";
  setStatus(db, 61);
  const BoardSnapshot next = pass();
  EXPECT_FALSE(next.full);
  ASSERT_EQ(next.rows.size(), 1u);
  EXPECT_EQ(next.rows[0].userId, 61);
}

// A status write reaches the server in two exchanges, the second ending with COMMIT; a
// journal row the server refuses must still take the user's row with it, leave the
// connection out of any transaction and name the journal step.
TEST_F(Server, AStatusWhoseJournalRowIsRefusedLeavesNothingAndTheNextWriteLandsAndTrims) {
  PgTestDatabase base;
  SqlDatabase db;
  db.setLocation(base.uri());
  db.execScript(
      "INSERT INTO Users (AccountName, Status, Note) VALUES ('ANNA', 1, 'before');"
      "ALTER TABLE StateDelta ADD CONSTRAINT no_refused CHECK (Note <> 'refused');");
  const int anna = static_cast<int>(
      db.engine().query("SELECT UserID FROM Users").rows.value(0).value(0).toLongLong());
  StatusWriter writer(db);
  const QDateTime now = QDateTime::currentDateTime();
  try {
    writer.write(anna, 4, now, now.addSecs(3600), false, "refused");
    ADD_FAILURE() << "the refused journal row went unnoticed";
  } catch (const AppError& e) {
    EXPECT_TRUE(e.message().startsWith("TfrmMain.SetDelta>")) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains("no_refused")) << e.message().toStdString();
  }
  EXPECT_FALSE(db.inTransaction());
  auto row = [&] {
    return db.engine().query("SELECT Status, Note, (SELECT COUNT(*) FROM StateDelta) FROM Users");
  };
  EXPECT_EQ(row().rows.value(0), (QVector<QVariant>{1, "before", 0}));

  for (int i = 0; i < 60; ++i) writer.write(anna, 2, now, now, true, QString("note %1").arg(i));
  EXPECT_EQ(row().rows.value(0), (QVector<QVariant>{2, "note 59", 51}));
  const SqlResult ids = db.engine().query("SELECT MIN(DeltaID), MAX(DeltaID) FROM StateDelta");
  EXPECT_EQ(ids.rows.value(0).value(1).toLongLong() - ids.rows.value(0).value(0).toLongLong(),
            kJournalKeep);
}

TEST_F(Server, ABoardShowsAColleaguesChangeAndANewMessageAsTheyCommitWithoutATimedRefresh) {
  PgTestDatabase base;
  useBoardDatabase(base.uri());
  const int colleague = insertUser("COLL", "Col", "League");
  start();
  const ShownLine line = lineOf(*frmMain, colleague);
  ASSERT_TRUE(line);
  ASSERT_EQ(line->text(BoardModel::Status), "In");

  // The colleague's own client, on a connection of its own; the clock stands still, so
  // the board's timed refresh never comes.
  SqlDatabase theirs;
  theirs.setLocation(base.uri());
  StatusWriter writer(theirs);
  writer.write(colleague, 4, Clock::now(), Clock::now().addSecs(3600), false, "Gone home");
  ASSERT_TRUE(waitUntil([&] {
    const ShownLine l = lineOf(*frmMain, colleague);
    return l && l->text(BoardModel::Status) == "Home";
  }));
  EXPECT_EQ(lineOf(*frmMain, colleague)->text(BoardModel::Note), "Gone home");

  bringToFront(*frmMain);
  answer(MsgAnswer::No);
  MessageStore(theirs).send(colleague, localId, Clock::now(), "Hello", "from home");
  ASSERT_TRUE(waitUntil([&] { return !prompts().empty(); }));
  EXPECT_EQ(prompts().back().text, "You have new messages.  Would you like to read them now?");

  // Every change pushed after the No leaves the declined message alone; a new one asks.
  writer.write(colleague, 1, Clock::now(), Clock::now(), false, "Back");
  ASSERT_TRUE(
      waitUntil([&] { return lineOf(*frmMain, colleague)->text(BoardModel::Note) == "Back"; }));
  EXPECT_EQ(prompts().size(), 1u);
  answer(MsgAnswer::No);
  MessageStore(theirs).send(colleague, localId, Clock::now(), "Again", "");
  ASSERT_TRUE(waitUntil([&] { return prompts().size() == 2; }));
}

TEST_F(Server, ALostConnectionIsToldOnceAndTheBoardIsReadWholeWhenItIsBack) {
  PgTestDatabase base;
  useBoardDatabase(base.uri());
  const int colleague = insertUser("COLL", "Col", "League");
  start();
  // Listening: the catch-up read that follows may already have run on the same connection.
  ASSERT_TRUE(waitUntil([&] { return frmMain->isListening(); }));
  PgTestDatabase::admin("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" +
                        base.name() + "' AND pid <> pg_backend_pid()");
  QLabel* notice = child<QLabel>(*frmMain, "StatusNotice");
  ASSERT_TRUE(waitUntil([&] { return notice->text().startsWith("Out of date since "); }))
      << notice->text().toStdString() << " listening " << frmMain->isListening();

  // Changed while the board could not hear it; the reconnection reads everything again.
  exec("UPDATE Users SET Status = 5 WHERE UserID = " + QString::number(colleague));
  ASSERT_TRUE(waitUntil([&] {
    const ShownLine l = lineOf(*frmMain, colleague);
    return l && l->text(BoardModel::Status) == "DND";
  }));
  EXPECT_TRUE(notice->text().isEmpty());
  // A statement of the board's own that met the loss says so once, naming the server.
  EXPECT_LE(prompts().size(), 1u);
  for (const auto& p : prompts())
    EXPECT_TRUE(p.text.contains("PostgreSQL server " + PgTestServerDir())) << p.text.toStdString();
}

TEST_P(OnEngine, TheStatusBarAndTheAboutBoxSayWhichDatabaseTheBoardShows) {
  start();
  const QString expected = GetParam() == Engine::File
                               ? "This board shows the shared file " + path("board.QDB") + "."
                               : "This board shows the PostgreSQL server " + PgTestServerDir() +
                                     ":5432/" + server_->name() + ".";
  EXPECT_TRUE(child<QLabel>(*frmMain, "StatusPanel0")->toolTip().endsWith("\n" + expected))
      << child<QLabel>(*frmMain, "StatusPanel0")->toolTip().toStdString();
  onModal([&](ModalDialog& about) {
    EXPECT_EQ(child<QLabel>(about, "lblDatabase")->toolTip(), expected);
    // The line is whole on the box: under the picture, beside OK, not under either.
    const QRect line = child<QLabel>(about, "lblDatabase")->geometry();
    EXPECT_GE(line.top(), child<QLabel>(about, "imgPicture")->geometry().bottom());
    EXPECT_FALSE(line.intersects(child<QPushButton>(about, "btnOK")->geometry()));
    EXPECT_TRUE(about.rect().contains(line));
    EXPECT_TRUE(about.rect().contains(child<QPushButton>(about, "btnOK")->geometry()));
    return int(QDialog::Accepted);
  });
  frmMain->About1Click();
  expectNoPendingScripts();
}

TEST_F(Server, AnOfficeMovesItsFileToTheServerWithEveryRowAndIdAndNothingOnAFailure) {
  // A file with history: deleted users and groups, a journal, messages, a logged failure,
  // a boolean written as -1 and an empty date-time.
  const int anna = insertUser("ANNA", "Anna", "Berg", true, 4, "Home 'early'");
  const int gone = insertUser("GONE", "Gone", "Away");
  const int bob = insertUser("BOB", "Bob", "Brown");
  exec("DELETE FROM Users WHERE UserID = " + QString::number(gone));
  exec(
      "INSERT INTO Groups (GroupName) VALUES ('Sales'); INSERT INTO Groups (GroupName) VALUES "
      "('Old'); DELETE FROM Groups WHERE GroupName = 'Old';");
  exec(QString("INSERT INTO GroupMembers VALUES (1, %1);").arg(bob));
  exec(QString("INSERT INTO StateDelta (UserID,StateID,Note) VALUES (%1,4,'x'), (%2,1,'');")
           .arg(anna)
           .arg(bob));
  exec(QString("INSERT INTO Messages (FromUserID,ToUserID,TimeSent,Subject,Message) VALUES "
               "(%1,%2,'2026-03-11 09:00:00','Hi','Body');")
           .arg(anna)
           .arg(bob));
  exec(QString("UPDATE Users SET Available = -1, InTime = '' WHERE UserID = %1;").arg(bob));
  exec("INSERT INTO errorlog VALUES ('2026-03-11 09:30:00', 3, 'TfrmMain', 'oops', 'ANNA', 'PC');");
  const QString file = path("board.QDB");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray before = f.readAll();
  f.close();

  auto run = [&](const QString& from, const QString& to, QString& output) {
    QProcess tool;
    tool.start(PELLORA_EXECUTABLE, {"--copy-database", from, to});
    EXPECT_TRUE(tool.waitForFinished(60000));
    output = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
    return tool.exitCode();
  };

  // A failure half-way (a name the server's column is too short for) leaves nothing.
  PgTestDatabase target(false);
  exec(
      QString("UPDATE Users SET FName = '%1' WHERE UserID = %2;").arg(QString(300, 'x')).arg(anna));
  QString output;
  EXPECT_EQ(run(file, target.uri(), output), 1) << output.toStdString();
  EXPECT_TRUE(output.startsWith("The copy failed and nothing was written: "))
      << output.toStdString();
  SqlDatabase server;
  server.setLocation(target.uri());
  EXPECT_EQ(CheckSchema(server).state, SchemaState::Empty);
  exec(QString("UPDATE Users SET FName = 'Anna' WHERE UserID = %1;").arg(anna));
  f.open(QIODevice::ReadOnly);
  const QByteArray mended = f.readAll();
  f.close();

  ASSERT_EQ(run(file, target.uri(), output), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("  Users: 2 rows\n")) << output.toStdString();
  EXPECT_TRUE(output.contains("  Groups: 2 rows\n")) << output.toStdString();
  EXPECT_NE(before, mended);
  // The file now says where the office went, for everyone's own login, and is read-only.
  EXPECT_TRUE(
      output.contains("The file is marked as moved to " + LocationForEveryone(target.uri())))
      << output.toStdString();
  {
    SqlDatabase old;
    old.setLocation(file);
    EXPECT_EQ(MovedTo(old), LocationForEveryone(target.uri()));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Users"), 2);  // its rows as they were
  }
  EXPECT_EQ(QFile::permissions(file) &
                (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther),
            QFileDevice::Permissions());

  serverLocation_ = target.uri();
  EXPECT_EQ(CheckSchema(server).state, SchemaState::Complete);
  EXPECT_EQ(text("SELECT Note FROM Users WHERE UserID = " + QString::number(anna)), "Home 'early'");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Users WHERE Administrator AND UserID = " +
                   QString::number(anna)),
            1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Users WHERE Available AND InTime IS NULL AND UserID = " +
                   QString::number(bob)),
            1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM States"), 7);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM StateDelta"), 2);
  EXPECT_EQ(text("SELECT Subject FROM Messages"), "Hi");
  EXPECT_EQ(text("SELECT class FROM errorlog"), "TfrmMain");
  // Keys carry on above every id the file gave, the deleted ones too.
  exec(
      "INSERT INTO Users (AccountName) VALUES ('NEXT'); INSERT INTO Groups (GroupName) VALUES "
      "('Next'); INSERT INTO StateDelta (UserID, StateID) VALUES (1, 1);");
  EXPECT_EQ(scalar("SELECT UserID FROM Users WHERE AccountName = 'NEXT'"), bob + 1);
  EXPECT_EQ(scalar("SELECT GroupID FROM Groups WHERE GroupName = 'Next'"), 3);
  EXPECT_EQ(scalar("SELECT MAX(DeltaID) FROM StateDelta"), 3);

  // A target that holds the tables already is refused.
  createTestDatabase(path("other.QDB"));
  EXPECT_EQ(run(path("other.QDB"), target.uri(), output), 1);
  EXPECT_TRUE(output.contains("already holds Pellora tables; nothing was copied."))
      << output.toStdString();
  // A file moved already is not copied again, into an empty database either: both stay.
  PgTestDatabase again(false);
  EXPECT_EQ(run(file, again.uri(), output), 1);
  EXPECT_EQ(output, "The copy failed and nothing was written: The file " + file + " was moved to " +
                        LocationForEveryone(target.uri()) + " already; it is not copied again.\n");
  SqlDatabase empty;
  empty.setLocation(again.uri());
  EXPECT_EQ(CheckSchema(empty).state, SchemaState::Empty);
}
