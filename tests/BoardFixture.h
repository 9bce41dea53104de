#pragma once

#include <QTreeWidget>

#include "Fixture.h"
#include "app/Forms.h"
#include "app/TfrmMain.h"
#include "gui/main/UserListView.h"

// A running board on board.QDB: the local user TESTER ("Tess Ter") and colleagues, all in
// group 0, started through the real start-up.
class BoardTest : public PelloraTest {
 protected:
  void SetUp() override {
    PelloraTest::SetUp();
    createTestDatabase(path("board.QDB"));
    useDatabase(path("board.QDB"));
  }
  void start(bool admin = false) {
    localId = insertUser("TESTER", "Tess", "Ter", admin);
    createForms();
    frmMain->activateBoard();
    ASSERT_TRUE(frmMain->Activated);
    ASSERT_EQ(frmMain->LocalUserID, localId);
  }
  // The line of a user, or null.
  static QTreeWidgetItem* lineOf(const TfrmMain& board, int userId) {
    for (int i = 0; i < board.UserList->topLevelItemCount(); ++i)
      if (board.UserList->topLevelItem(i)->data(0, kUserIdRole).toInt() == userId) return board.UserList->topLevelItem(i);
    return nullptr;
  }
  static QStringList captions(const TfrmMain& board) {
    QStringList out;
    for (int i = 0; i < board.UserList->topLevelItemCount(); ++i) out << board.UserList->topLevelItem(i)->text(0);
    return out;
  }
  int localId = 0;
};
