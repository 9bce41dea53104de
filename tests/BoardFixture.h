#pragma once

#include <QAction>
#include <QLabel>

#include "Fixture.h"
#include "gui/main/BoardWindow.h"

// A running board on board.QDB: the local user TESTER ("Tess Ter") and colleagues, all in
// group 0, started through the real start-up.
class BoardTest : public PelloraTest {
 protected:
  void SetUp() override {
    PelloraTest::SetUp();
    createTestDatabase(path("board.QDB"));
    useDatabase(path("board.QDB"));
  }
  // The board on a database of the test's choosing, instead of board.QDB.
  void useBoardDatabase(const QString& location) {
    serverLocation_ = location;
    useDatabase(location);
  }
  void start(bool admin = false) {
    localId = insertUser("TESTER", "Tess", "Ter", admin);
    createForms();
    frmMain->activateBoard();
    ASSERT_TRUE(frmMain->isActivated());
    ASSERT_EQ(session().localUserId(), localId);
  }
  static QString panel(const BoardWindow& board, int index) {
    return child<QLabel>(board, QString("StatusPanel%1").arg(index))->text();
  }
  static QAction* action(const BoardWindow& board, const QString& name) {
    return child<QAction>(board, name);
  }
  // The first line of a user, or none.
  static ShownLine lineOf(const BoardWindow& board, int userId) {
    const StaffListView* list = userList(board);
    for (int i = 0; i < lineCount(board); ++i)
      if (ShownLine(list, i).userId() == userId) return ShownLine(list, i);
    return {};
  }
  static QStringList captions(const BoardWindow& board) {
    QStringList out;
    for (int i = 0; i < lineCount(board); ++i) out << lineAt(board, i).text(0);
    return out;
  }
  // Lets the board's queued status changes land (or fail) and the board show them.
  bool waitForStatusWrites() {
    return waitUntil([this] {
      return session().writeQueue().pending() == 0 && !frmMain->hasLandedChangeToShow();
    });
  }
  int localId = 0;
};
