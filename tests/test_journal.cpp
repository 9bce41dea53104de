#include <QAction>
#include <QCoreApplication>
#include <QLabel>

#include "BoardFixture.h"
#include "core/platform/Clock.h"
#include "gui/dialogs/TfrmStatus.h"

class Journal : public BoardTest {
 protected:
  // A second client on the same file: its own session, connection and board.
  TfrmMain* secondClient(const QString& logon) {
    otherWindows_ = std::make_unique<Windows>();
    TfrmMain* other = &otherWindows_->main();
    other->session().db().setFileName(path("board.QDB"));
    other->GetStates();
    other->LoadLocalUser(logon);
    other->UpdateUserListFull();
    return other;
  }
  void TearDown() override {
    otherWindows_.reset();
    BoardTest::TearDown();
  }
  std::unique_ptr<Windows> otherWindows_;
  void setStatus(int userId, int stateId) {
    frmMain->UpdateStatus(userId, stateId);
    ASSERT_TRUE(waitForStatusWrites());
  }
};

TEST_F(Journal, AppendsAndTrimsToTheFiftyOneNewestIds) {
  start();
  for (int i = 1; i <= 50; ++i) frmMain->SetDelta(localId, 1, QString());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM StateDelta;"), 50);  // newest 50: nothing trimmed
  frmMain->SetDelta(localId, 2, "Dentist's, then 'home'");
  EXPECT_EQ(scalar("SELECT MIN(DeltaID) FROM StateDelta;"), 1);  // newest 51: ids below 1 go
  for (int i = 52; i <= 60; ++i) frmMain->SetDelta(localId, 1, QString());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM StateDelta;"), 51);
  EXPECT_EQ(scalar("SELECT MIN(DeltaID) FROM StateDelta;"), 10);
  EXPECT_EQ(text("SELECT Note FROM StateDelta WHERE DeltaID = 51;"), "Dentist's, then 'home'");
  EXPECT_EQ(frmMain->GetDelta(), 60u);
}

TEST_F(Journal, AStatusSetOnOneClientReachesTheOtherThroughTheJournalAtItsTimedRefresh) {
  const int colleague = insertUser("COLL", "Col", "League");
  start();
  auto other = secondClient("COLL");
  ASSERT_EQ(other->session().localUserId(), colleague);
  const QDateTime otherRefreshed = other->session().lastRefreshTime();

  setStatus(localId, 2);  // "Back in 5" on this client
  exec("UPDATE Users SET FName = 'Renamed' WHERE UserID = " + QString::number(localId) + ";");

  other->refreshTimer().start();
  Clock::advanceMs(50'000);
  other->RefreshTimerTimer();
  EXPECT_EQ(other->session().lastRefreshTime(), otherRefreshed);  // 50 s: nothing yet
  EXPECT_EQ(lineOf(*other, localId)->text(1), "In");
  Clock::advanceMs(1'000);
  other->RefreshTimerTimer();
  ASSERT_TRUE(waitForTimedRefresh(*other));
  EXPECT_EQ(lineOf(*other, localId)->text(1), "Back in 5");
  EXPECT_EQ(lineOf(*other, localId)->data(0, BoardModel::IconIndexRole).toInt(), 2);
  EXPECT_EQ(lineOf(*other, localId)->text(0), "Ter, Tess");  // the journal carries statuses only
  EXPECT_EQ(other->session().lastDeltaId(), 1);
  EXPECT_TRUE(other->refreshTimer().isActive());
  EXPECT_EQ(other->windowTitle(), "Pellora  : " + other->versionText());

  other->UpdateUserListFull();  // a rebuild picks the name up
  EXPECT_EQ(lineOf(*other, localId)->text(0), "Ter, Renamed");
}

TEST_F(Journal, AClientTooFarBehindRebuildsAndShowsEveryChange) {
  const int colleague = insertUser("COLL", "Col", "League");
  start(true);
  auto other = secondClient("COLL");
  for (int i = 0; i < 59; ++i) setStatus(localId, 1 + i % 2);
  setStatus(colleague, 5);
  exec("UPDATE Users SET FName = 'Renamed' WHERE UserID = " + QString::number(localId) + ";");
  Clock::advanceMs(51'000);
  other->RefreshTimerTimer();
  ASSERT_TRUE(waitForTimedRefresh(*other));
  EXPECT_EQ(lineOf(*other, colleague)->text(1), "DND");
  EXPECT_EQ(lineOf(*other, localId)->text(1), "In");
  EXPECT_EQ(lineOf(*other, localId)->text(0), "Ter, Renamed");  // it was a rebuild
  EXPECT_EQ(other->session().lastDeltaId(), 60);
  EXPECT_EQ(panel(*other, 2), "Status : DND");
}

TEST_F(Journal, AReplacedFileWithLowerIdsRebuilds) {
  start();
  session().setLastDeltaId(500);  // ids of a file that was since replaced
  exec("UPDATE Users SET FName = 'Renamed';");
  frmMain->RefreshUserList();
  EXPECT_EQ(captions(*frmMain), QStringList({"Ter, Renamed"}));
  EXPECT_EQ(frmMain->session().lastDeltaId(), 0);
}

TEST_F(Journal, RowsForOutsidersAreSkippedTheLastRowWinsAndAFailedPassRebuildsQuietly) {
  const int outsider = insertUser("OUT", "Olaf", "Outside", false, 1, "", 7);
  start();
  frmMain->SetDelta(outsider, 5, "far away");
  frmMain->SetDelta(localId, 3, "first");
  frmMain->SetDelta(localId, 4, "second\r\nline");
  frmMain->UpdateUserListDelta();
  EXPECT_EQ(lineOf(*frmMain, localId)->text(1), "Home");
  EXPECT_EQ(lineOf(*frmMain, localId)->text(2), "second line");
  EXPECT_FALSE(lineOf(*frmMain, outsider));
  EXPECT_EQ(frmMain->session().lastDeltaId(), 3);

  // A journal row that cannot be read: the pass fails, a rebuild follows, no message.
  exec("INSERT INTO StateDelta (UserID, StateID, Note) VALUES('not a number', 1, '');");
  exec("UPDATE Users SET FName = 'Rebuilt';");
  frmMain->RefreshUserList();
  EXPECT_EQ(captions(*frmMain), QStringList({"Ter, Rebuilt"}));
  EXPECT_TRUE(prompts().empty());
}

TEST_F(Journal, TheTimerIsSwitchedOnAgainAfterAFailure) {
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
