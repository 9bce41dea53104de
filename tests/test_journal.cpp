#include <QAction>
#include <QCoreApplication>
#include <QLabel>

#include "EngineFixture.h"
#include "core/platform/Clock.h"
#include "gui/dialogs/StatusDialog.h"

class Journal : public EngineBoardTest {
 protected:
  // A second client on the same file: its own session, connection and board.
  BoardWindow* secondClient(const QString& logon) {
    otherWindows_ = std::make_unique<Windows>();
    BoardWindow* other = &otherWindows_->main();
    other->session().db().setLocation(dbLocation());
    other->GetStates();
    other->LoadLocalUser(logon);
    other->UpdateUserListFull();
    return other;
  }
  void TearDown() override {
    otherWindows_.reset();
    EngineBoardTest::TearDown();
  }
  std::unique_ptr<Windows> otherWindows_;
  void setStatus(int userId, int stateId) {
    frmMain->UpdateStatus(userId, stateId);
    ASSERT_TRUE(waitForStatusWrites());
  }
};

INSTANTIATE_ON_BOTH_ENGINES(Journal);

TEST_P(Journal, AppendsAndTrimsToTheFiftyOneNewestIds) {
  start();
  for (int i = 1; i <= 50; ++i) appendJournal(localId, 1, QString());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM StateDelta;"), 50);  // newest 50: nothing trimmed
  appendJournal(localId, 2, "Dentist's, then 'home'");
  EXPECT_EQ(scalar("SELECT MIN(DeltaID) FROM StateDelta;"), 1);  // newest 51: ids below 1 go
  for (int i = 52; i <= 60; ++i) appendJournal(localId, 1, QString());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM StateDelta;"), 51);
  EXPECT_EQ(scalar("SELECT MIN(DeltaID) FROM StateDelta;"), 10);
  EXPECT_EQ(text("SELECT Note FROM StateDelta WHERE DeltaID = 51;"), "Dentist's, then 'home'");
  EXPECT_EQ(frmMain->GetDelta(), 60u);
}

TEST_P(Journal, AStatusSetOnOneClientReachesTheOtherThroughTheJournalAtItsTimedRefresh) {
  const int colleague = insertUser("COLL", "Col", "League");
  start();
  auto other = secondClient("COLL");
  ASSERT_EQ(other->session().localUserId(), colleague);
  const QDateTime otherRefreshed = other->session().lastRefreshTime();

  setStatus(localId, 2);  // "Back in 5" on this client
  exec("UPDATE Users SET FName = 'Renamed' WHERE UserID = " + QString::number(localId) + ";");

  other->refreshTimer().start();
  if (onServer()) {
    // The server pushes the change: the other board shows it without its timed refresh.
    ASSERT_TRUE(waitUntil([&] { return lineOf(*other, localId)->text(1) == "Back in 5"; }));
  } else {
    Clock::advanceMs(50'000);
    other->RefreshTimerTimer();
    EXPECT_EQ(other->session().lastRefreshTime(), otherRefreshed);  // 50 s: nothing yet
    EXPECT_EQ(lineOf(*other, localId)->text(1), "In");
    Clock::advanceMs(1'000);
    other->RefreshTimerTimer();
    ASSERT_TRUE(waitForTimedRefresh(*other));
    EXPECT_EQ(other->windowTitle(), "Pellora  : " + other->versionText());
  }
  EXPECT_EQ(lineOf(*other, localId)->text(1), "Back in 5");
  EXPECT_EQ(lineOf(*other, localId)->data(0, BoardModel::IconIndexRole).toInt(), 2);
  EXPECT_EQ(lineOf(*other, localId)->text(0), "Ter, Tess");  // the journal carries statuses only
  EXPECT_EQ(other->session().lastDeltaId(), 1);
  EXPECT_TRUE(other->refreshTimer().isActive());

  other->UpdateUserListFull();  // a rebuild picks the name up
  EXPECT_EQ(lineOf(*other, localId)->text(0), "Ter, Renamed");
}

TEST_P(Journal, AClientTooFarBehindRebuildsAndShowsEveryChange) {
  const int colleague = insertUser("COLL", "Col", "League");
  start(true);
  auto other = secondClient("COLL");
  for (int i = 0; i < 59; ++i) setStatus(localId, 1 + i % 2);
  setStatus(colleague, 5);
  exec("UPDATE Users SET FName = 'Renamed' WHERE UserID = " + QString::number(localId) + ";");
  Clock::advanceMs(51'000);
  other->RefreshTimerTimer();
  ASSERT_TRUE(waitForTimedRefresh(*other));
  // On a server the board also reads what is pushed; the last push may come just after.
  if (onServer()) {
    ASSERT_TRUE(waitUntil([&] { return other->session().lastDeltaId() == 60; }));
  }
  EXPECT_EQ(lineOf(*other, colleague)->text(1), "DND");
  EXPECT_EQ(lineOf(*other, localId)->text(1), "In");
  // On the file it was a rebuild; a server pushed every change as it came, so that board
  // never fell behind and followed through the journal, which carries statuses only.
  EXPECT_EQ(lineOf(*other, localId)->text(0), either("Ter, Renamed", "Ter, Tess"));
  EXPECT_EQ(other->session().lastDeltaId(), 60);
  EXPECT_EQ(panel(*other, 2), "Status : DND");
}

TEST_P(Journal, AReplacedFileWithLowerIdsRebuilds) {
  start();
  session().setJournalPosition({500, 0, 0});  // ids of a file that was since replaced
  exec("UPDATE Users SET FName = 'Renamed';");
  frmMain->RefreshUserList();
  EXPECT_EQ(captions(*frmMain), QStringList({"Ter, Renamed"}));
  EXPECT_EQ(frmMain->session().lastDeltaId(), 0);
}

TEST_P(Journal, RowsForOutsidersAreSkippedTheLastRowWinsAndAFailedPassRebuildsQuietly) {
  const int outsider = insertUser("OUT", "Olaf", "Outside", false, 1, "", 7);
  start();
  appendJournal(outsider, 5, "far away");
  appendJournal(localId, 3, "first");
  appendJournal(localId, 4, "second\r\nline");
  frmMain->UpdateUserListDelta();
  EXPECT_EQ(lineOf(*frmMain, localId)->text(1), "Home");
  EXPECT_EQ(lineOf(*frmMain, localId)->text(2), "second line");
  EXPECT_FALSE(lineOf(*frmMain, outsider));
  EXPECT_EQ(frmMain->session().lastDeltaId(), 3);
  if (onServer()) return;  // a server refuses such a row

  // A journal row that cannot be read: the pass fails, a rebuild follows, no message.
  exec("INSERT INTO StateDelta (UserID, StateID, Note) VALUES('not a number', 1, '');");
  exec("UPDATE Users SET FName = 'Rebuilt';");
  frmMain->RefreshUserList();
  EXPECT_EQ(captions(*frmMain), QStringList({"Ter, Rebuilt"}));
  EXPECT_TRUE(prompts().empty());
}

TEST_P(Journal, TheTimerIsSwitchedOnAgainAfterAFailure) {
  start();
  exec("DROP TABLE StateDelta;");
  Clock::advanceMs(51'000);
  frmMain->refreshTimer().start(0);  // the real handler, through its guard
  ASSERT_TRUE(waitForTimedRefresh(*frmMain));
  ASSERT_EQ(prompts().size(), 1u);
  EXPECT_TRUE(prompts()[0].text.contains("TfrmMain.GetDelta>TfrmMain.OpenQuery\""))
      << prompts()[0].text.toStdString();
  EXPECT_TRUE(frmMain->refreshTimer().isActive());
}
