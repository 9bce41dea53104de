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
  // A label a person can read whole: shown, inside its window, and its text not cut (a
  // wrapping label may take several lines, each word whole).
  static ::testing::AssertionResult shownWhole(const QLabel& label) {
    if (!label.isVisible()) return ::testing::AssertionFailure() << "not shown";
    const QWidget* window = label.window();
    const QRect inWindow(label.mapTo(window, QPoint(0, 0)), label.size());
    if (!window->rect().contains(inWindow))
      return ::testing::AssertionFailure() << "outside its window";
    const QRect room = label.contentsRect();
    const int flags = label.wordWrap() ? int(Qt::TextWordWrap) : 0;
    const QRect needs = label.fontMetrics().boundingRect(room, flags, label.text());
    if (needs.width() > room.width() || needs.height() > room.height())
      return ::testing::AssertionFailure()
             << "\"" << label.text().toStdString() << "\" needs " << needs.width() << "x"
             << needs.height() << " and has " << room.width() << "x" << room.height();
    return ::testing::AssertionSuccess();
  }
  int localId = 0;
};
