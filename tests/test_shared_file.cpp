// The shared file under other clients' writes, locks and failures.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdio>

#include "BoardFixture.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlQuery.h"
#include "core/sql/SqlTransaction.h"
#include "core/sql/sqlite/WriterQueue.h"

class SharedFile : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    peer.db().setLocation(path("board.QDB"));
  }
  // Every line's status text against the file's.
  void expectBoardEqualsFile() {
    for (int i = 0; i < lineCount(*frmMain); ++i) {
      const ShownLine line = lineAt(*frmMain, i);
      const QString stored = text(QString("SELECT StateDescription FROM Users JOIN States ON "
                                          "(StateID = Status) WHERE UserID = %1;")
                                      .arg(line.userId()));
      EXPECT_EQ(line->text(1), stored) << line->text(0).toStdString();
    }
  }
  void timedRefresh() {
    Clock::advanceMs(51'000);
    frmMain->RefreshTimerTimer();
    ASSERT_TRUE(waitForTimedRefresh(*frmMain));
  }
  QString notice() const { return child<QLabel>(*frmMain, "StatusNotice")->text(); }
  Session peer;  // another client on the same file
};

TEST_F(SharedFile, PeersWritingAndTrimmingBetweenTheDecisionAndThePassLoseNoChange) {
  const int early = insertUser("EARLY", "Ed", "Early");
  const int busy = insertUser("BUSY", "Bo", "Busy");
  start();
  ASSERT_EQ(session().lastDeltaId(), 0);
  // The board has decided on the journal (nothing missing yet)...
  ASSERT_TRUE(
      CanUseJournal(session().lastDeltaId(), frmMain->GetDelta(), session().journal().oldestId()));
  // ...then peers change Early once and Busy seventy times; their trims take Early's row.
  peer.writer().write(early, 5, Clock::now(), Clock::now(), false, "gone quiet");
  for (int i = 0; i < 70; ++i)
    peer.writer().write(busy, 1 + i % 4, Clock::now(), Clock::now(), true, QString());
  frmMain->UpdateUserListDelta();
  EXPECT_EQ(lineOf(*frmMain, early)->text(1), "DND");
  expectBoardEqualsFile();
  EXPECT_EQ(session().lastDeltaId(), 71);
}

TEST_F(SharedFile, ANewColleagueAndANewGroupReachAnOpenBoardAtItsTimedRefresh) {
  start();
  StaffDetails newcomer;
  newcomer.accountName = "NEWBIE";
  newcomer.firstName = "Nia";
  newcomer.lastName = "Newbie";
  const int id = static_cast<int>(peer.staff().saveDetails(newcomer, true));
  peer.groups().add("Night shift");
  timedRefresh();
  ASSERT_TRUE(lineOf(*frmMain, id));
  EXPECT_EQ(lineOf(*frmMain, id)->text(0), "Newbie, Nia");
  QStringList entries;
  for (QAction* a : child<QMenu>(*frmMain, "menGroups")->actions()) entries << a->text();
  EXPECT_TRUE(entries.contains("Night shift"));
}

TEST_F(SharedFile, ARepeatingFailureIsReportedOnceUntilTheUserActs) {
  start();
  exec("ALTER TABLE StateDelta RENAME TO Gone;");
  timedRefresh();
  ASSERT_EQ(prompts().size(), 1u);
  EXPECT_TRUE(prompts()[0].text.contains("no such table: StateDelta"))
      << prompts()[0].text.toStdString();
  EXPECT_TRUE(notice().startsWith("Out of date since ")) << notice().toStdString();
  // The next try waits a whole period, and the same failure again says nothing.
  const QDateTime failedAt = session().lastRefreshTime();
  Clock::advanceMs(1'000);
  frmMain->RefreshTimerTimer();
  EXPECT_EQ(session().lastRefreshTime(), failedAt);
  timedRefresh();
  EXPECT_EQ(prompts().size(), 1u);
  EXPECT_TRUE(frmMain->refreshTimer().isActive());
  // The user asks: told again.
  action(*frmMain, "Refresh1")->trigger();
  EXPECT_EQ(prompts().size(), 2u);
  // Mended: the notice goes.
  exec("ALTER TABLE Gone RENAME TO StateDelta;");
  timedRefresh();
  EXPECT_EQ(prompts().size(), 2u);
  EXPECT_TRUE(notice().isEmpty()) << notice().toStdString();
}

// The check for new messages runs after every timed refresh; its failure follows the
// refresher's rule, from the start-up on.
TEST_F(SharedFile, AFailingNewMessageCheckIsReportedOnceUntilTheUserActsOrItChanges) {
  const QString failure = "TfrmMain.CheckMessages>TfrmMain.NewMessages>no such column: NewMessages";
  auto countTold = [&] {
    return std::count_if(prompts().begin(), prompts().end(),
                         [&](const PromptRequest& p) { return p.text.contains(failure); });
  };
  exec("ALTER TABLE Users RENAME COLUMN NewMessages TO Gone;");
  start();
  ASSERT_EQ(prompts().size(), 1u);
  EXPECT_TRUE(prompts()[0].text.contains("TfrmMain.FormActivate>" + failure))
      << prompts()[0].text.toStdString();
  EXPECT_TRUE(notice().isEmpty()) << notice().toStdString();  // the board is up to date
  for (int minute = 0; minute < 4; ++minute) timedRefresh();
  EXPECT_EQ(prompts().size(), 1u);
  // The user asks: the next check tells it again, once.
  action(*frmMain, "Refresh1")->trigger();
  timedRefresh();
  timedRefresh();
  EXPECT_EQ(countTold(), 2);
  // Mended and broken again: a new stretch of failure is told.
  exec("ALTER TABLE Users RENAME COLUMN Gone TO NewMessages;");
  timedRefresh();
  exec("ALTER TABLE Users RENAME COLUMN NewMessages TO Gone;");
  timedRefresh();
  timedRefresh();
  EXPECT_EQ(countTold(), 3);
  EXPECT_EQ(prompts().size(), 3u);
  EXPECT_TRUE(frmMain->refreshTimer().isActive());
}

TEST_F(SharedFile, AStatusChangeWaitsForAPeersLockWhileTheWindowStaysUsableThenLands) {
  start();
  SqlDatabase holder;
  holder.setLocation(path("board.QDB"));
  auto lock = std::make_unique<SqlTransaction>(holder);  // the peer holds the write lock
  holder.execScript("UPDATE Groups SET GroupName = GroupName;");
  // The command returns at once; the change waits on the writer's thread and says so.
  child<QToolButton>(*frmMain, "ToolButton5")->click();  // DND
  ASSERT_TRUE(waitUntil([this] { return notice() == "Waiting for the shared file..."; }))
      << notice().toStdString();
  // Meanwhile the window is usable: the toolbar stays, the View menu opens, and a second
  // change queues behind the first.
  EXPECT_TRUE(child<QToolButton>(*frmMain, "ToolButton1")->isEnabled());
  QMenu* view = child<QMenu>(*frmMain, "menView");
  view->popup(QPoint(10, 10));
  EXPECT_TRUE(view->isVisible());
  view->hide();
  child<QToolButton>(*frmMain, "ToolButton2")->click();  // Back in 5
  EXPECT_EQ(session().writeQueue().pending(), 2);
  EXPECT_EQ(lineOf(*frmMain, localId)->text(1), "In");
  lock->commit();
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(text("SELECT group_concat(StateID, ' ') FROM StateDelta;"), "5 2");
  EXPECT_EQ(lineOf(*frmMain, localId)->text(1), "Back in 5");
  EXPECT_TRUE(notice().isEmpty());
  EXPECT_TRUE(prompts().empty());
}

TEST_F(SharedFile, CloseWaitsForAStatusChangeOnItsWayAndKeepsItForTheNextStart) {
  start();
  frmMain->show();
  frmMain->setQuitWaitMs(300);
  SqlDatabase holder;
  holder.setLocation(path("board.QDB"));
  auto lock = std::make_unique<SqlTransaction>(holder);  // the peer holds the write lock
  holder.execScript("UPDATE Groups SET GroupName = GroupName;");
  child<QToolButton>(*frmMain, "ToolButton5")->click();  // DND, on its way
  // Still held after the wait: the program ends, and says the change is kept.
  frmMain->Close1Click();
  EXPECT_EQ(promptTexts(),
            QStringList({"Your status change has not reached the database yet. It is kept on "
                         "this computer and sent the next time Pellora starts."}));
  EXPECT_FALSE(frmMain->isVisible());
  destroyForms();
  lock->commit();
  EXPECT_EQ(text("SELECT group_concat(StateID, ' ') FROM StateDelta;"), "");
  // The next start sends it.
  createForms();
  frmMain->activateBoard();
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(text("SELECT group_concat(StateID, ' ') FROM StateDelta;"), "5");
  EXPECT_EQ(lineOf(*frmMain, localId)->text(1), "DND");
  // Released while Close waits: the change lands and the program ends without a word.
  lock = std::make_unique<SqlTransaction>(holder);
  holder.execScript("UPDATE Groups SET GroupName = GroupName;");
  child<QToolButton>(*frmMain, "ToolButton1")->click();
  QTimer::singleShot(100, [&] { lock->commit(); });
  frmMain->Close1Click();
  EXPECT_EQ(promptTexts().size(), 1);
  EXPECT_FALSE(frmMain->isVisible());
  EXPECT_EQ(text("SELECT group_concat(StateID, ' ') FROM StateDelta;"), "5 1");
}

// No refresh between the change of file and the click: the write itself must notice.
TEST_F(SharedFile, AClickRightAfterARestoreOrADeleteNeverWritesTheOldFile) {
  start();
  ASSERT_TRUE(QFile::copy(path("board.QDB"), path("backup.QDB")));
  ASSERT_EQ(::link(QFile::encodeName(path("board.QDB")).constData(),
                   QFile::encodeName(path("old.QDB")).constData()),
            0);
  const QString stateOf = QString("SELECT Status FROM Users WHERE UserID = %1;").arg(localId);
  // Restored: the backup is moved onto the path.
  ASSERT_EQ(std::rename(QFile::encodeName(path("backup.QDB")).constData(),
                        QFile::encodeName(path("board.QDB")).constData()),
            0);
  child<QToolButton>(*frmMain, "ToolButton5")->click();  // DND
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_TRUE(prompts().empty()) << promptTexts().join('|').toStdString();
  EXPECT_EQ(scalar(stateOf), 5);
  EXPECT_EQ(lineOf(*frmMain, localId)->text(1), "DND");
  SqlDatabase old;
  old.setLocation(path("old.QDB"));
  SqlQuery q(old);
  q.setText(stateOf);
  q.open();
  EXPECT_EQ(q.field(0).asInteger(), 1);  // the old file was left as it was
  // Deleted: the change is kept for the file's return, says why, and makes no file.
  ASSERT_TRUE(QFile::remove(path("board.QDB")));
  child<QToolButton>(*frmMain, "ToolButton1")->click();  // In
  ASSERT_TRUE(waitUntil([this] { return session().writeQueue().isHeld(); }));
  EXPECT_TRUE(prompts().empty()) << promptTexts().join('|').toStdString();
  const QString why = child<QLabel>(*frmMain, "StatusNotice")->toolTip();
  EXPECT_TRUE(
      why.contains("The database file " + path("board.QDB") +
                   " no longer exists (it was deleted or moved away); nothing was written."))
      << why.toStdString();
  EXPECT_FALSE(QFile::exists(path("board.QDB")));
}

TEST_F(SharedFile, TheErrorLogGivesUpOnALockedFileAndWritesErrLogTxt) {
  start();
  SqlDatabase holder;
  holder.setLocation(path("board.QDB"));
  SqlTransaction lock(holder);
  holder.execScript("UPDATE Groups SET GroupName = GroupName;");
  frmMain->AppException("TfrmMain", AppError("something failed"));
  ASSERT_EQ(prompts().size(), 1u);
  QFile log(path("ErrLog.txt"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains("something failed"));
}

TEST_F(SharedFile, ATimedReadOlderThanTheBoardsOwnReadDoesNotTakeTheBoardBack) {
  const int colleague = insertUser("COLL", "Col", "League");
  start();
  peer.writer().write(colleague, 3, Clock::now(), Clock::now().addSecs(3600), true, "lunch");
  // A timed read starts on the worker and reads the file before the colleague's next change;
  // its answer waits, undelivered, while the window reads the newer file itself.
  Clock::advanceMs(51'000);
  const int readsBefore = frmMain->backgroundReadsDone();
  frmMain->RefreshTimerTimer();
  // Waited for without running the event loop, so the answer stays undelivered.
  QDeadlineTimer limit(10'000);
  while (frmMain->backgroundReadsDone() == readsBefore && !limit.hasExpired()) QThread::msleep(2);
  ASSERT_GT(frmMain->backgroundReadsDone(), readsBefore) << "the timed read never read the file";
  peer.writer().write(colleague, 4, Clock::now(), Clock::now().addSecs(3600), true, "home");
  frmMain->UpdateUserListDelta();
  ASSERT_EQ(lineOf(*frmMain, colleague)->text(1), "Home");

  // The older answer arrives: it is read again, and the line never shows lunch again.
  ASSERT_TRUE(waitForTimedRefresh(*frmMain));
  EXPECT_EQ(lineOf(*frmMain, colleague)->text(1), "Home");
  EXPECT_EQ(lineOf(*frmMain, colleague)->text(2), "home");
}

// A wall reads the share without writing to it, beside the file included: a file in WAL
// mode or with a change a client left unfinished is told plainly, and nothing is made.
TEST_F(SharedFile, AReadOnlyReaderWritesNothingBesideAWalOrHalfWrittenFile) {
  insertUser("TESTER", "Tess", "Ter");
  // Switched to WAL mode by some other program; its last connection removed the -wal.
  ASSERT_TRUE(QFile::copy(path("board.QDB"), path("wal.QDB")));
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path("wal.QDB")).constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
  }
  // A copy taken while a client was half-way through a write: a hot journal.
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path("board.QDB")).constData(), &raw), SQLITE_OK);
    // A write larger than the cache spills into the file before its commit.
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TABLE Big (x); INSERT INTO Big SELECT randomblob(500) FROM "
                           "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 2000) SELECT i FROM n); PRAGMA cache_size = 2; BEGIN; "
                           "UPDATE Big SET x = randomblob(500);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(QFile::copy(path("board.QDB"), path("hot.QDB")));
    ASSERT_TRUE(QFile::copy(path("board.QDB-journal"), path("hot.QDB-journal")));
    sqlite3_close(raw);
  }
  struct Case {
    const char* file;
    const char* says;
  } cases[] = {{"wal.QDB", "is in WAL mode, which a read-only board cannot read"},
               {"hot.QDB", "holds a change that a client left unfinished"}};
  for (const auto& c : cases) {
    const QStringList before = QDir(path(".")).entryList(QDir::Files);
    SqlDatabase reader;
    reader.setReadOnly(true);
    reader.setLocation(path(c.file));
    try {
      SqlQuery q(reader);
      q.setText("SELECT COUNT(*) FROM Users;");
      q.open();
      ADD_FAILURE() << c.file << " was read";
    } catch (const AppError& e) {
      EXPECT_TRUE(e.message().contains(c.says)) << e.message().toStdString();
      EXPECT_EQ(e.kind(), FailureKind::Unreachable) << c.file;  // tried again later
    }
    reader.close();
    EXPECT_EQ(QDir(path(".")).entryList(QDir::Files), before) << c.file;
  }
}

// A peer that holds the writers' queue file (anyone who can read it can lock it): the
// user's change waits, the board says so where it is seen whole, and it lands once free.
TEST_F(SharedFile, AChangeWaitingForThePeersQueueFileIsSaidWholeThenLands) {
  start();
  frmMain->show();
  exec("UPDATE Groups SET GroupName = GroupName;");  // the queue file exists now
  const int fd =
      ::open(QFile::encodeName(WriterQueue::sideFileOf(path("board.QDB"))).constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  struct flock l {};
  l.l_type = F_RDLCK;
  l.l_whence = SEEK_SET;
  l.l_len = 8;
  ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &l), 0);
  child<QToolButton>(*frmMain, "ToolButton5")->click();  // DND
  auto* shown = child<QLabel>(*frmMain, "StatusNotice");
  ASSERT_TRUE(waitUntil([&] { return shown->text() == "Waiting for the shared file..."; }))
      << shown->text().toStdString();
  EXPECT_TRUE(shownWhole(*shown));
  ::close(fd);
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(text(QString("SELECT Status FROM Users WHERE UserID = %1;").arg(localId)), "5");
  EXPECT_TRUE(waitUntil([&] { return !shown->isVisible(); })) << shown->text().toStdString();
}
