/*
 * Checks what a screen reader gets from the board and its dialogs, on both database engines. It
 * covers the accessible names of the list, the search box and the status pictures, the
 * one-sentence reading of a staff line, and the status bar's announcements. The tests drive the
 * board through tool-button clicks, journal rows, messages and a colleague's status write. They
 * then read names through QAccessible interfaces and notifications through the status bar's
 * Announcer label.
 */
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include "EngineFixture.h"
#include "core/board/BoardModel.h"
#include "core/platform/Clock.h"
#include "core/sql/SqlDatabase.h"
#include "core/status/StatusWriter.h"
#include "gui/dialogs/RollCallWindow.h"
#include "gui/dialogs/StatusDialog.h"
#include "gui/main/BoardStatusBar.h"
#include "gui/main/UserMenu.h"
#include "gui/messaging/MessageDialog.h"

namespace {
// Used both as Status values for inserted users and to build tool-button object names, e.g.
// ToolButton2.
constexpr int kIn = 1, kBackIn5 = 2, kLunch = 3;  // Back in 5 asks nothing

QString accessibleName(QObject* object) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(object);
  return a ? a->text(QAccessible::Name) : QStringLiteral("(no accessible interface)");
}

// What a screen reader is told last: the notification on the status bar, as it appears.
QString lastNotification(const QObject& board) {
  auto* announcer = board.findChild<QLabel*>(QStringLiteral("Announcer"));
  if (!announcer) return QStringLiteral("(no announcer)");
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(announcer);
  if (!a) return QStringLiteral("(no accessible interface)");
  // Each missing step answers its own bracketed text, so a failed expectation shows which check
  // gave way instead of an empty name.
  if (a->role() != QAccessible::Notification) return QStringLiteral("(not a notification)");
  if (announcer->isHidden()) return QStringLiteral("(not shown)");
  return a->text(QAccessible::Name);
}
}  // namespace

class ScreenReader : public EngineBoardTest {
 protected:
  QString lineSentence(int userId) {
    return lineOf(*frmMain, userId).index().data(Qt::AccessibleTextRole).toString();
  }
};

INSTANTIATE_ON_BOTH_ENGINES(ScreenReader);

TEST_P(ScreenReader, TheListTheSearchBoxAndTheStatusPictureAreNamedAndALineReadsAsOneSentence) {
  const int late = insertUser("LATE", "Cy", "Late", false, kLunch, "canteen");
  // Out 09:00, due back 09:30: this drives the "back 09:30, overdue 30 min" end of the expected
  // sentence.
  exec(QString("UPDATE Users SET OutTime = '2026-03-11 09:00:00', InTime = '2026-03-11 "
               "09:30:00' WHERE UserID = %1;")
           .arg(late));
  start();
  EXPECT_EQ(accessibleName(userList(*frmMain)), "Staff");
  auto* search = child<QComboBox>(*frmMain, "cbSearchName");
  EXPECT_EQ(accessibleName(search), "Find a colleague by name");
  EXPECT_EQ(accessibleName(search->lineEdit()), "Find a colleague by name");
  EXPECT_EQ(accessibleName(child<QLabel>(*frmMain, "localStatePicture")), "Status: In");

  EXPECT_EQ(lineSentence(late), "Late, Cy, Lunch, canteen, back 09:30, overdue 30 min");
  EXPECT_EQ(lineSentence(localId), "Ter, Tess, In");
  // What is painted stays as it was: the sentence is for the reader only.
  EXPECT_EQ(lineOf(*frmMain, late)->text(0), "Late, Cy");

  // While a reader listens, a line whose note changes tells its Name cell too: the sentence
  // the reader holds changed with it.
  QAccessible::setActive(true);
  // Collects the row of each dataChanged on column 0 whose roles include AccessibleTextRole; the
  // reader is active only around the refresh.
  QList<int> toldRows;
  QObject::connect(
      userList(*frmMain)->model(), &QAbstractItemModel::dataChanged, frmMain,
      [&toldRows](const QModelIndex& from, const QModelIndex&, const QList<int>& roles) {
        if (from.column() == 0 && roles.contains(Qt::AccessibleTextRole)) toldRows << from.row();
      });
  appendJournal(late, kLunch, "canteen, then the bank");
  frmMain->RefreshUserList();
  QAccessible::setActive(false);
  // Exactly one report, for the line whose note changed; no other line's sentence is told.
  EXPECT_EQ(toldRows, QList<int>{lineOf(*frmMain, late).index().row()});
  EXPECT_EQ(lineSentence(late),
            "Late, Cy, Lunch, canteen, then the bank, back 09:30, overdue 30 min");

  child<QToolButton>(*frmMain, "ToolButton" + QString::number(kBackIn5))->click();
  // The picture's name is read only after the status write has finished.
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(accessibleName(child<QLabel>(*frmMain, "localStatePicture")), "Status: Back in 5");
}

TEST_P(ScreenReader, OnesOwnStatusANewMessageAndAColleaguesReturnAreAnnounced) {
  const int anna = insertUser("ANNA", "Anna", "Berg", false, kLunch);
  start();
  auto* bar = frmMain->findChild<BoardStatusBar*>();
  ASSERT_NE(bar, nullptr);

  child<QToolButton>(*frmMain, "ToolButton" + QString::number(kBackIn5))->click();
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(lastNotification(*frmMain), "Your status: Back in 5");

  sendAs(anna, localId, "Lunch?");
  answer(MsgAnswer::No);  // the question comes too, as for anyone
  frmMain->CheckMessages();
  EXPECT_EQ(lastNotification(*frmMain), "New messages from Berg, Anna");
  frmMain->CheckMessages();  // told once
  // Counting in announcements shows that the second CheckMessages added no repeat.
  EXPECT_EQ(bar->announcements().count("New messages from Berg, Anna"), 1);

  auto& menu = *static_cast<UserMenu*>(frmMain->userMenu());
  // The menu is built for Anna so its NotifyMeWhenBack action applies to her; it is hidden before
  // the action is triggered.
  menu.popupFor(anna, QPoint());
  menu.hide();
  menu.findChild<QAction*>("NotifyMeWhenBack")->trigger();
  {
    // A connection of its own, as another client's would be, writes In at 10:42 due ten minutes
    // later; the block closes it before the board refreshes.
    SqlDatabase other;
    other.setLocation(setupLocation());
    const QDateTime at(QDate(2026, 3, 11), QTime(10, 42));
    StatusWriter(other).write(anna, kIn, at, at.addSecs(600), true, "");
  }
  frmMain->RefreshUserList();
  // Built from first name, surname, the new state and the time of the write.
  EXPECT_EQ(lastNotification(*frmMain), "Anna Berg is back: In (10:42)");
  EXPECT_EQ(bar->announcements(),
            QStringList({"Your status: Back in 5", "New messages from Berg, Anna",
                         "Anna Berg is back: In (10:42)"}))
      << "each event is announced once";
}

TEST_P(ScreenReader, TheDialogsNameTheirPickersPictureRecipientListAndCount) {
  start();
  StatusDialog& status = windows_->status();
  status.prepare(localId, true, kLunch);
  status.FormShow();
  EXPECT_EQ(accessibleName(child<QWidget>(status, "BackDate")), "Due back on");
  EXPECT_EQ(accessibleName(child<QWidget>(status, "BackTime")), "Due back at");
  EXPECT_EQ(accessibleName(child<QLabel>(status, "statePicture")), "Status: Lunch");

  MessageDialog& message = windows_->messageWindow();
  message.prepare(TMessageMode::mmNew);
  auto* to = child<QComboBox>(message, "cbTo");
  EXPECT_EQ(accessibleName(to), "To");
  EXPECT_EQ(accessibleName(to->lineEdit()), "To");

  RollCallWindow& rollCall = windows_->rollCall();
  rollCall.openRollCall();
  // The roll call fills in while isTaking is true; names and the count are read only after it
  // ends.
  ASSERT_TRUE(waitUntil([&] { return !rollCall.isTaking(); }));
  EXPECT_EQ(accessibleName(child<QWidget>(rollCall, "RollCallList")), "People to account for");
  // The count label's accessible name is its own text, whatever the count reads.
  EXPECT_EQ(accessibleName(child<QLabel>(rollCall, "CountLabel")),
            child<QLabel>(rollCall, "CountLabel")->text());
  EXPECT_FALSE(child<QLabel>(rollCall, "CountLabel")->text().isEmpty());
  rollCall.close();
}
