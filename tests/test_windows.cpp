#include <QToolButton>

#include "EngineFixture.h"
#include "app/Windows.h"
#include "gui/dialogs/RollCallWindow.h"
#include "gui/seams/ModalDialog.h"

// The board starts without making its dialogs: each is made when first opened, once, over
// the board.
class MadeOnUse : public EngineBoardTest {};

INSTANTIATE_ON_BOTH_ENGINES(MadeOnUse);

TEST_P(MadeOnUse, TheBoardStartsWithNoDialogMadeAndEachIsMadeOnceWhenFirstOpened) {
  insertUser("TESTER", "Tess", "Ter");
  Windows windows;
  BoardWindow& board = windows.main();
  board.activateBoard();
  ASSERT_TRUE(board.isActivated());
  EXPECT_EQ(windows.dialogsMade(), 0);
  // A status that asks nothing goes straight to the queue: no dialog is made for it.
  board.findChild<QToolButton*>("ToolButton2")->click();  // Back in 5
  ASSERT_TRUE(waitUntil([&] { return board.session().writeQueue().pending() == 0; }));
  EXPECT_EQ(scalar("SELECT Status FROM Users WHERE AccountName = 'TESTER'"), 2);
  EXPECT_EQ(windows.dialogsMade(), 0);
  EXPECT_EQ(board.findChild<RollCallWindow*>(), nullptr);

  board.RollCallClick();
  EXPECT_EQ(windows.dialogsMade(), 1);
  auto* rollCall = board.findChild<RollCallWindow*>();
  ASSERT_NE(rollCall, nullptr);
  EXPECT_TRUE(rollCall->isVisible());
  EXPECT_EQ(rollCall->parentWidget(), &board);
  rollCall->close();
  board.RollCallClick();
  EXPECT_EQ(board.findChildren<RollCallWindow*>().size(), 1);
  EXPECT_EQ(windows.dialogsMade(), 1);

  // A modal one, through the same seam as ever.
  QString opened;
  onModal([&opened](ModalDialog& d) {
    opened = d.objectName();
    return int(QDialog::Rejected);
  });
  board.UserListDblClick();
  EXPECT_EQ(opened, "frmStatus");
  EXPECT_EQ(windows.dialogsMade(), 2);
  expectNoPendingScripts();
}
