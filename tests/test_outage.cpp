// A database that cannot be reached for a while, a lost connection, another client's lock:
// on both engines the board keeps running, tells plainly, and loses no status change.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>

#include "EngineFixture.h"
#include "core/platform/Clock.h"
#include "core/platform/DateTimeText.h"
#include "core/sql/SqlTransaction.h"
#include "core/status/StatusWriter.h"

class Outage : public EngineBoardTest {
 protected:
  void TearDown() override {
    if (cut_) restore();
    EngineBoardTest::TearDown();
  }
  // Nobody can reach the database: the server refuses connections to it and ends those it
  // had; the shared file is gone from its folder.
  void cutOff() {
    cut_ = true;
    if (onServer()) {
      PgTestDatabase::admin("ALTER DATABASE " + server_->name() + " ALLOW_CONNECTIONS false");
      dropConnections();
    } else {
      ASSERT_TRUE(QFile::rename(dbLocation(), path("away.QDB")));
    }
  }
  void restore() {
    cut_ = false;
    if (onServer()) {
      PgTestDatabase::admin("ALTER DATABASE " + server_->name() + " ALLOW_CONNECTIONS true");
    } else {
      QDir().rmdir(dbLocation());
      ASSERT_TRUE(QFile::rename(path("away.QDB"), dbLocation()));
    }
  }
  // Every connection the clients hold is ended under them: the server's sessions are
  // terminated; the file is replaced by a copy of itself, as a restore does.
  void dropConnections() {
    if (onServer()) {
      const QString ended = sessions();
      PgTestDatabase::admin(
          "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" +
          server_->name() + "' AND pid <> pg_backend_pid()");
      // Terminated sessions leave the server's list a moment later; the clients may have
      // connected again by then.
      ASSERT_TRUE(waitUntil([&] {
        const QString now = sessions();
        for (const QString& pid : ended.split(' ', Qt::SkipEmptyParts))
          if (now.split(' ').contains(pid)) return false;
        return true;
      }));
    } else {
      ASSERT_TRUE(QFile::copy(dbLocation(), path("copy.QDB")));
      ASSERT_TRUE(QFile::remove(dbLocation()));
      ASSERT_TRUE(QFile::rename(path("copy.QDB"), dbLocation()));
    }
  }
  // The server's sessions on the test's database, as their process ids.
  QString sessions() {
    SqlDatabase db;
    db.setLocation(PgTestDatabase::uriOf("postgres"));
    QStringList pids;
    for (const auto& row :
         db.engine()
             .query("SELECT pid FROM pg_stat_activity WHERE datname = '" + server_->name() + "'")
             .rows)
      pids << row.value(0).toString();
    return pids.join(' ');
  }
  qint64 connectionsToTheDatabase() {
    const QString all = sessions();
    return all.isEmpty() ? 0 : all.split(' ').size();
  }
  QString localStatus() const { return child<QLabel>(*frmMain, "lbLocalStatus")->text(); }
  QString notice() const { return child<QLabel>(*frmMain, "StatusNotice")->text(); }
  QString statusOf(int userId) {
    return text(QString("SELECT Status FROM Users WHERE UserID = %1;").arg(userId));
  }
  QString journalOf(int userId) {
    QStringList states;
    SqlDatabase db;
    db.setLocation(dbLocation());
    for (const auto& row :
         db.engine()
             .query(QString("SELECT StateID FROM StateDelta WHERE UserID = %1 ORDER BY DeltaID")
                        .arg(userId))
             .rows)
      states << row.value(0).toString();
    return states.join(' ');
  }
  void click(int stateId) {
    child<QToolButton>(*frmMain, "ToolButton" + QString::number(stateId))->click();
  }
  static inline const QString kHeld = "Status change not sent yet: the database cannot be reached";
  bool cut_ = false;
};

INSTANTIATE_ON_BOTH_ENGINES(Outage);

TEST_P(Outage, ChangesMadeWhileTheDatabaseIsAwayAreKeptShownAsWaitingAndTheNewestIsSent) {
  start();
  click(2);  // Back in 5
  ASSERT_TRUE(waitForStatusWrites());
  cutOff();
  click(5);  // DND: kept, not refused
  ASSERT_TRUE(waitUntil([&] { return notice() == kHeld; })) << notice().toStdString();
  EXPECT_EQ(localStatus(), "DND (waiting to be sent)");
  // A second change while it is away is kept too, and the newer one wins.
  click(1);
  ASSERT_TRUE(waitUntil([&] { return localStatus() == "In (waiting to be sent)"; }))
      << localStatus().toStdString();
  EXPECT_EQ(session().writeQueue().pending(), 1);
  EXPECT_TRUE(prompts().empty()) << promptTexts().join('|').toStdString();
  // What the user sees meanwhile, kept as a picture; the panels stay whole beside the notice.
  frmMain->resize(900, 500);
  QDir().mkpath(QStringLiteral(PELLORA_ARTEFACTS));
  frmMain->grab().save(
      QDir(QStringLiteral(PELLORA_ARTEFACTS))
          .filePath(QString("change_kept_%1.png").arg(onServer() ? "server" : "file")));
  EXPECT_EQ(child<QLabel>(*frmMain, "StatusPanel0")->width(),
            child<QLabel>(*frmMain, "StatusPanel0")->sizeHint().width());

  restore();
  ASSERT_TRUE(waitUntil([&] { return session().writeQueue().pending() == 0; }));
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(statusOf(localId), "1");
  EXPECT_EQ(journalOf(localId), "2 1");
  EXPECT_EQ(localStatus(), "In");
  EXPECT_NE(notice(), kHeld);
  EXPECT_TRUE(prompts().empty()) << promptTexts().join('|').toStdString();
}

TEST_P(Outage, ALostConnectionComesBackByItselfAndRefreshLeavesTheBoardWritable) {
  start();
  dropConnections();
  // F5 reads on the window's own connection, which was lost: read again on a new one.
  frmMain->Refresh1Click();
  EXPECT_FALSE(session().isReadOnly());
  EXPECT_TRUE(child<QToolButton>(*frmMain, "ToolButton5")->isEnabled());
  click(5);
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(statusOf(localId), "5");
  EXPECT_EQ(lineOf(*frmMain, localId)->text(1), "DND");
  // Lost again under the writer's own connection and the board's: the next change lands.
  dropConnections();
  click(2);
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(statusOf(localId), "2");
  EXPECT_TRUE(prompts().empty()) << promptTexts().join('|').toStdString();
}

TEST_P(Outage, AChangeWaitsOutAnotherClientsLockWithoutALimitAndLands) {
  start();
  SqlDatabase holder;
  holder.setLocation(dbLocation());
  auto lock = std::make_unique<SqlTransaction>(holder);
  holder.execScript(QString("UPDATE Users SET Note = Note WHERE UserID = %1;").arg(localId));
  click(5);
  // The writer is seen waiting for the lock, not failing.
  ASSERT_TRUE(waitUntil([&] {
    if (!onServer()) return session().writeQueue().isWaiting();
    SqlDatabase db;
    db.setLocation(dbLocation());
    return db.engine()
               .query("SELECT count(*) FROM pg_locks WHERE NOT granted")
               .rows.value(0)
               .value(0)
               .toLongLong() > 0;
  }));
  EXPECT_EQ(session().writeQueue().pending(), 1);
  lock->commit();
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(statusOf(localId), "5");
  EXPECT_TRUE(prompts().empty()) << promptTexts().join('|').toStdString();
}

TEST_P(Outage, AFailingNewMessagesCheckIsToldOnceAndTheBoardKeepsRunning) {
  // The messages cannot be read; everything else can. (The server refuses to start on a
  // database that lacks a table, so there the lookup of the recipient fails instead.)
  if (onServer())
    exec(
        "DROP POLICY MessagesRead ON Messages; DROP POLICY MessagesMarkRead ON Messages;"
        "ALTER TABLE Messages ALTER COLUMN ToUserID TYPE text;");
  else
    exec("DROP TABLE Messages;");
  start();
  ASSERT_EQ(prompts().size(), 1u) << promptTexts().join('|').toStdString();
  if (onServer())
    EXPECT_TRUE(prompts()[0].text.startsWith(
        "Exception\r\nType = EDatabaseError\r\nMessage = TfrmMain.FormActivate>"
        "TfrmMain.CheckMessages>"))
        << prompts()[0].text.toStdString();
  else  // a table the file lacks is said plainly, and what needs it is not tried
    EXPECT_EQ(prompts()[0].text,
              "Part of Pellora's tables is missing from the shared file " + dbLocation() +
                  " (tables missing: Messages). What needs them does not work on this board: "
                  "ask whoever keeps the database to restore them.");
  EXPECT_EQ(prompts()[0].type, onServer() ? MsgType::Plain : MsgType::Warning);
  Clock::advanceMs(51'000);
  frmMain->RefreshTimerTimer();
  ASSERT_TRUE(waitForTimedRefresh(*frmMain));
  EXPECT_EQ(prompts().size(), 1u) << promptTexts().join('|').toStdString();
  click(5);
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(statusOf(localId), "5");
}

TEST_P(Outage, AStartWhileTheDatabaseIsAwayEndsItselfOnceItIsBack) {
  localId = insertUser("TESTER", "Tess", "Ter", false, 4);
  cutOff();
  // A folder stands where the file was: the location exists but cannot be opened.
  if (!onServer()) {
    ASSERT_TRUE(QDir().mkdir(dbLocation()));
  }
  answer(MsgAnswer::No);  // no other location
  createForms();
  frmMain->activateBoard();
  // No raw box: the status bar says what is wrong and the board waits for the database.
  ASSERT_EQ(prompts().size(), 1u) << promptTexts().join('|').toStdString();
  EXPECT_TRUE(prompts()[0].text.endsWith("Do you want to choose another database location?"))
      << prompts()[0].text.toStdString();
  EXPECT_TRUE(notice().startsWith("Out of date since ")) << notice().toStdString();
  EXPECT_TRUE(notice().endsWith(" cannot be reached")) << notice().toStdString();
  const auto before = prompts().size();

  restore();
  Clock::advanceMs(51'000);
  frmMain->RefreshTimerTimer();
  ASSERT_TRUE(waitForTimedRefresh(*frmMain));
  ASSERT_TRUE(waitUntil([&] { return session().localUserId() == localId; }));
  EXPECT_EQ(localStatus(), "Home");
  EXPECT_FALSE(notice().startsWith("Out of date")) << notice().toStdString();
  EXPECT_TRUE(child<QToolButton>(*frmMain, "ToolButton5")->isEnabled());
  click(5);
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(statusOf(localId), "5");
  EXPECT_EQ(prompts().size(), before) << promptTexts().join('|').toStdString();
}

TEST_P(Outage, AClientAtRestHoldsTwoConnectionsToTheServer) {
  if (!onServer()) GTEST_SKIP() << "a shared file takes no connections of a server";
  start();
  session().writeQueue().setIdleCloseMs(100);
  click(5);
  ASSERT_TRUE(waitForStatusWrites());
  // The window's and the listening reader's; the writer's is given back once idle.
  EXPECT_TRUE(waitUntil([&] { return connectionsToTheDatabase() == 2; }))
      << connectionsToTheDatabase();
}

// F5 while the database cannot be reached says the board is out of date since its last
// read; a click that waits to be sent moves no "Last Update".
TEST_P(Outage, RefreshDuringAnOutageSaysOutOfDateAndAWaitingClickKeepsTheLastUpdate) {
  start();
  const QString lastUpdate = panel(*frmMain, 3);
  cutOff();
  Clock::advanceMs(60'000);
  child<QAction>(*frmMain, "Refresh1")->trigger();
  EXPECT_TRUE(notice().startsWith("Out of date since ")) << notice().toStdString();
  // Away is not read-only: the status buttons stay, and a click waits to be sent.
  EXPECT_TRUE(child<QToolButton>(*frmMain, "ToolButton5")->isEnabled());
  click(5);
  ASSERT_TRUE(waitUntil([&] { return session().writeQueue().isHeld(); }));
  Clock::advanceMs(60'000);
  QApplication::processEvents();
  EXPECT_EQ(localStatus(), "DND (waiting to be sent)");
  EXPECT_EQ(panel(*frmMain, 3), lastUpdate);
  restore();
  session().writeQueue().retryNow();
  ASSERT_TRUE(waitForStatusWrites());
}

// F5 while another client holds a lock that stops every read: the window keeps running (a
// status click made meanwhile is taken) and says what it waits for; the board is read once
// the lock is gone.
TEST_P(Outage, RefreshWaitsForALockWhileTheWindowRuns) {
  const int colleague = insertUser("COLL", "Col", "League");
  start();
  frmMain->show();
  SqlDatabase holder;
  holder.setLocation(setupLocation());
  auto held = std::make_unique<SqlTransaction>(holder, SqlTransaction::Lock::Exclusive);
  holder.execScript(QString("UPDATE Users SET Note = 'held' WHERE UserID = %1;").arg(colleague));
  // A file's exclusive lock stops readers; a server's readers wait for a table lock.
  if (onServer()) holder.execScript("LOCK TABLE Users IN ACCESS EXCLUSIVE MODE;");
  QStringList seen;
  QTimer release;
  QObject::connect(&release, &QTimer::timeout, [&] {
    if (!held || notice().isEmpty()) return;
    seen << notice();
    click(5);
    held->commit();
    held.reset();
  });
  release.start(20);
  child<QAction>(*frmMain, "Refresh1")->trigger();
  release.stop();
  EXPECT_EQ(seen, QStringList{either("Waiting for the shared file...",
                                     "Waiting for the database server...")});
  EXPECT_FALSE(held) << "F5 ended before the lock was let go";
  // The file is read once its lock is gone; a server's read may keep the snapshot it took
  // before its first wait.
  if (!onServer()) {
    EXPECT_EQ(lineOf(*frmMain, colleague).text(BoardModel::Note), "held");
  }
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(statusOf(localId), "5");
  EXPECT_TRUE(promptTexts().isEmpty()) << promptTexts().join('|').toStdString();
}

// The change that waits is said under the board, whole at the board's own size, for as long
// as it waits.
TEST_P(Outage, AChangeThatWaitsIsSaidWholeUnderTheBoardUntilItIsSent) {
  start();
  frmMain->show();
  cutOff();
  click(5);  // DND
  ASSERT_TRUE(waitUntil([&] { return session().writeQueue().isHeld(); }));
  QApplication::processEvents();
  auto* shown = child<QLabel>(*frmMain, "StatusNotice");
  EXPECT_EQ(shown->text(), "Status change not sent yet: the database cannot be reached");
  EXPECT_TRUE(shownWhole(*shown));
  // Not the user's to put away: it goes once it is no longer true.
  EXPECT_FALSE(child<QWidget>(*frmMain, "DismissNotice")->isVisible());
  restore();
  session().writeQueue().retryNow();
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_TRUE(waitUntil([&] { return !shown->isVisible(); })) << shown->text().toStdString();
}

// An outbox that cannot be written keeps nothing: Close says so and the window stays with
// the change waiting, unless the user chooses to lose it.
TEST_P(Outage, AChangeThatCouldNotBeKeptOnDiskIsNotReportedAsKept) {
  start();
  // Where the outbox would go, a plain file stands in the way of its folder.
  {
    QFile blocker(path("userdata"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  cutOff();
  click(5);  // DND
  ASSERT_TRUE(waitUntil([&] { return session().writeQueue().isHeld(); }));
  EXPECT_FALSE(session().writeQueue().isKeptOnDisk());
  frmMain->show();
  answer(MsgAnswer::No);
  frmMain->Close1Click();
  const QString outbox = QDir::toNativeSeparators(path("userdata/outbox.json"));
  EXPECT_EQ(promptTexts(),
            QStringList({"Your status change has not reached the database yet, and it could not "
                         "be kept on this computer: " +
                         outbox + " cannot be written.\r\n\r\nQuit anyway and lose the change?"}));
  EXPECT_TRUE(frmMain->isVisible());
  EXPECT_EQ(session().writeQueue().pending(), 1);
  restore();
  session().writeQueue().retryNow();
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(statusOf(localId), "5");
}

// What the outbox holds is the user's: a damaged one is said once and kept aside, and a
// symbolic link in its place is neither read nor written through.
TEST_P(Outage, ADamagedOrLinkedOutboxIsSaidAndNeverFollowed) {
  QDir().mkpath(path("userdata"));
  {
    QFile damaged(path("userdata/outbox.json"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{\"format\": 1, \"changes\": [ cut off");
  }
  start();
  EXPECT_EQ(promptTexts(),
            QStringList({"Status changes kept on this computer could not be read and were not "
                         "sent: the file was damaged. It is kept as " +
                         path("userdata/outbox.json.damaged") + "."}));
  EXPECT_TRUE(QFile::exists(path("userdata/outbox.json.damaged")));
  destroyForms();
  prompts_.clear();

  // A link to a file elsewhere: nothing is read from it or written to it.
  QFile::remove(path("userdata/outbox.json.damaged"));
  {
    QFile elsewhere(path("elsewhere.json"));
    ASSERT_TRUE(elsewhere.open(QIODevice::WriteOnly));
    elsewhere.write("untouched");
  }
  ASSERT_TRUE(QFile::link(path("elsewhere.json"), path("userdata/outbox.json")));
  createForms();
  frmMain->activateBoard();
  EXPECT_TRUE(prompts().empty()) << promptTexts().join('|').toStdString();
  cutOff();
  click(5);
  ASSERT_TRUE(waitUntil([&] { return session().writeQueue().isHeld(); }));
  EXPECT_FALSE(session().writeQueue().isKeptOnDisk());
  QFile elsewhere(path("elsewhere.json"));
  ASSERT_TRUE(elsewhere.open(QIODevice::ReadOnly));
  EXPECT_EQ(elsewhere.readAll(), "untouched");
  EXPECT_TRUE(QFileInfo(path("userdata/outbox.json")).isSymLink());
  restore();
  session().writeQueue().retryNow();
  ASSERT_TRUE(waitForStatusWrites());
}

// An outbox holds what this user clicked: a change of a colleague's status in it (the file
// copied from another desktop, or made by hand) is not sent for someone who may not set it.
TEST_P(Outage, AKeptChangeOfSomeoneElsesStatusIsNotSentForAnOrdinaryUser) {
  const int colleague = insertUser("COLL", "Col", "League");
  QDir().mkpath(path("userdata"));
  {
    QFile outbox(path("userdata/outbox.json"));
    ASSERT_TRUE(outbox.open(QIODevice::WriteOnly));
    outbox.write(QString("{\"format\": 1, \"changes\": [{\"location\": \"%1\", \"userId\": %2, "
                         "\"stateId\": 4, \"outTime\": \"2026-03-11 09:00:00\", \"inTime\": "
                         "\"2026-03-11 09:00:00\", \"available\": true, \"note\": \"\", "
                         "\"journalSeen\": \"0\", \"madeAt\": \"2026-03-11T08:00:00Z\"}]}")
                     .arg(dbLocation())
                     .arg(colleague)
                     .toUtf8());
  }
  start();
  ASSERT_TRUE(waitForStatusWrites());
  ASSERT_EQ(prompts().size(), 1u) << promptTexts().join('|').toStdString();
  EXPECT_TRUE(prompts()[0].text.startsWith("A status change kept on this computer since "))
      << prompts()[0].text.toStdString();
  EXPECT_TRUE(prompts()[0].text.endsWith(
      " was not sent: it was to set the status of Col League to \"Home\", and only an "
      "administrator sets another person's status."))
      << prompts()[0].text.toStdString();
  EXPECT_EQ(statusOf(colleague), "1");
  EXPECT_FALSE(QFile::exists(path("userdata/outbox.json")));
}

// Kept on disk from the click: Close does not wait for a database that is away, and the next
// start sends the change, unless the status was changed elsewhere in between.
TEST_P(Outage, AChangeHeldAtCloseIsSentAtTheNextStartUnlessChangedElsewhere) {
  for (const bool changedElsewhere : {false, true}) {
    SCOPED_TRACE(changedElsewhere ? "changed elsewhere" : "not changed elsewhere");
    prompts_.clear();
    if (!changedElsewhere) {
      start();
    } else {
      createForms();
      frmMain->activateBoard();
    }
    cutOff();
    const QDateTime madeAt = Clock::now();
    click(5);  // DND
    ASSERT_TRUE(waitUntil([&] { return session().writeQueue().isHeld(); }));
    frmMain->show();
    frmMain->Close1Click();
    EXPECT_EQ(promptTexts(),
              QStringList({"Your status change has not reached the database yet. It is kept on "
                           "this computer and sent the next time Pellora starts."}));
    EXPECT_FALSE(frmMain->isVisible());
    destroyForms();
    restore();
    if (changedElsewhere) {
      SqlDatabase other;
      other.setLocation(dbLocation());
      StatusWriter(other).write(localId, 2, QDateTime::currentDateTime(),
                                QDateTime::currentDateTime(), true, QString());
    }
    prompts_.clear();
    createForms();
    frmMain->activateBoard();
    ASSERT_TRUE(waitForStatusWrites());
    EXPECT_EQ(statusOf(localId), changedElsewhere ? "2" : "5");
    if (changedElsewhere)
      EXPECT_EQ(promptTexts(),
                QStringList({"A status change made on " + DateTimeText::toDisplay(madeAt) +
                             ", while the database could not be reached, was not sent: your "
                             "status was changed elsewhere since then. It was to be \"DND\"."}));
    else
      EXPECT_TRUE(prompts().empty()) << promptTexts().join('|').toStdString();
    destroyForms();
  }
}
