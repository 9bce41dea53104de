/*
 * Drives the board's windows with simulated keys to check keyboard use. It covers the mnemonic
 * letters of every dialog caption and button, first focus and Tab order in the status dialog and
 * main window, menu shortcuts, the membership arrow buttons and the line menu on Shift+F10. It
 * also checks how a message that arrives while another window is active is shown in the tray and
 * then asked about. The helpers in the anonymous namespace walk Qt layouts to pair each label with
 * the widgets it captions, and mnemonicFaults turns that pairing into a list of fault texts that
 * is empty when a window passes.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest/QTest>

#include "BoardFixture.h"
#include "app/Windows.h"
#include "core/platform/Clock.h"
#include "gui/dialogs/DatabaseLocationDialog.h"
#include "gui/dialogs/GroupMembershipDialog.h"
#include "gui/dialogs/GroupNamePrompt.h"
#include "gui/dialogs/ImportDialog.h"
#include "gui/dialogs/SearchDialog.h"
#include "gui/dialogs/SplashScreen.h"
#include "gui/dialogs/StaffDetailsDialog.h"
#include "gui/dialogs/StatusDialog.h"
#include "gui/main/TrayControl.h"
#include "gui/main/UserMenu.h"
#include "gui/messaging/MessageDialog.h"
#include "gui/messaging/MessageManager.h"

namespace {

// Returns "(none)" when nothing has focus, so a lost focus still shows as a readable entry in a
// compared list.
QString focusName() {
  QWidget* w = QApplication::focusWidget();
  return w ? w->objectName() : QStringLiteral("(none)");
}

// The key of a caption: the letter after a single '&'.
QChar mnemonicOf(const QString& text) {
  // "&&" is a literal ampersand and both characters are skipped. For example, "Save && &quit"
  // gives Q. With no single '&', or with one at the very end, the result is a null QChar.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return text[i + 1].toUpper();
  }
  return {};
}

// Depth-first search for the layout that directly holds w. A widget item or spacer has a null
// layout(), which the first check ends. The result is nullptr when w is not in the tree.
QLayout* layoutHolding(QLayout* root, QWidget* w) {
  if (!root) return nullptr;
  for (int i = 0; i < root->count(); ++i) {
    QLayoutItem* item = root->itemAt(i);
    if (item->widget() == w) return root;
    if (QLayout* inner = layoutHolding(item->layout(), w)) return inner;
  }
  return nullptr;
}

// The widgets a label captions: beside it in its form or grid row (below it when nothing is
// beside), or next to it in a row or column.
QList<QWidget*> fieldsOf(QLabel* label) {
  QList<QWidget*> out;
  QLayout* layout = layoutHolding(label->parentWidget()->layout(), label);
  if (auto* form = qobject_cast<QFormLayout*>(layout)) {
    int row = 0;
    QFormLayout::ItemRole role;
    // Only a label in the label role captions something: the field of its own row.
    form->getWidgetPosition(label, &row, &role);
    if (role == QFormLayout::LabelRole)
      if (QLayoutItem* f = form->itemAt(row, QFormLayout::FieldRole)) out << f->widget();
  } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    // The grid candidates are first the cell just right of the label's span, then the cell just
    // below it. For example, a 1x1 label at (2,0) checks (2,1) and then (3,0).
    int r, c, rs, cs;
    grid->getItemPosition(grid->indexOf(label), &r, &c, &rs, &cs);
    for (const auto& [row, col] : {std::pair{r, c + cs}, std::pair{r + rs, c}}) {
      for (int i = 0; i < grid->count(); ++i) {
        int ir, ic, irs, ics;
        grid->getItemPosition(i, &ir, &ic, &irs, &ics);
        if (ir == row && ic == col && grid->itemAt(i)->widget()) out << grid->itemAt(i)->widget();
      }
      // The cell below is tried only when nothing sits beside the label and the label is in column
      // 0.
      if (!out.isEmpty() || c > 0) break;  // only a heading at the left captions what is below
    }
  } else if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
    // The next entry, or the first widget of the row or column that comes next.
    for (int i = box->indexOf(label) + 1; i < box->count() && out.isEmpty(); ++i) {
      // Each later entry is taken if it is a widget, or its first widget is taken if it is a
      // nested layout. Spacers yield nothing and the scan moves on.
      QLayoutItem* item = box->itemAt(i);
      if (item->widget()) out << item->widget();
      for (int j = 0; item->layout() && j < item->layout()->count() && out.isEmpty(); ++j)
        if (QWidget* w = item->layout()->itemAt(j)->widget()) out << w;
    }
  }
  return out;
}

// Labels never count. Other widgets count only when their focus policy includes Tab, so a caption
// over a display-only value needs no key.
bool takesFocus(const QWidget* w) {
  return !qobject_cast<const QLabel*>(w) && (w->focusPolicy() & Qt::TabFocus);
}

// Every caption of an entry field and every button of the window: the faults found.
QStringList mnemonicFaults(QWidget& window) {
  // taken maps each used letter to the last text that took it, so a third use is reported against
  // the second. The map is shared by labels, buttons and menu titles, so all of them draw from one
  // pool of letters per window.
  QStringList faults;
  QMap<QChar, QString> taken;
  auto take = [&](const QString& text, const QObject* w) {
    const QChar key = mnemonicOf(text);
    if (key.isNull()) {
      faults << QString("no key: %1 (%2)").arg(text, w->objectName());
      return;
    }
    if (taken.contains(key)) faults << QString("%1 twice: %2, %3").arg(key, taken[key], text);
    taken[key] = text;
  };
  for (QLabel* label : window.findChildren<QLabel*>()) {
    const QList<QWidget*> fields = fieldsOf(label);
    const bool captionsAnEntry = std::any_of(fields.begin(), fields.end(), takesFocus);
    // Without a focusable field, pressing a key would have nowhere to go.
    if (!captionsAnEntry) continue;  // it captions a shown value
    take(label->text(), label);
    // The buddy must be one of the fields found, or the key would move focus away from the field
    // the label sits beside.
    if (!fields.contains(label->buddy())) faults << "the key leads elsewhere: " + label->text();
  }
  for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
    if (qobject_cast<QToolButton*>(b)) continue;  // toolbar buttons: their actions' shortcuts
    const QString text = b->text();
    // Buttons whose text has no letter cannot carry a mnemonic.
    if (!std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }))
      continue;  // arrows
    take(b->text(), b);
  }
  for (QMenuBar* bar : window.findChildren<QMenuBar*>())
    for (QAction* a : bar->actions()) take(a->text(), a);
  return faults;
}

}  // namespace

// row reads one column of one user as text. Both values are formatted straight into the SQL.
class Keyboard : public BoardTest {
 protected:
  QString row(const QString& column, int userId) {
    return text(QString("SELECT %1 FROM Users WHERE UserID = %2;").arg(column).arg(userId));
  }
};

// Each dialog is checked on its own, so letters may repeat across dialogs. A failure prints the
// dialog's objectName beside the faults.
TEST_F(Keyboard, EveryDialogCaptionAndButtonHasItsOwnKey) {
  createForms();
  Windows& w = *windows_;
  const QList<QDialog*> dialogs = {&w.dbFile(),   &w.staffDetails(),    &w.selectGroups(),
                                   &w.status(),   &w.groupNamePrompt(), &w.messageWindow(),
                                   &w.messages(), &w.search(),          &w.importData(),
                                   &w.splash()};
  for (QDialog* d : dialogs) {
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(mnemonicFaults(*d), QStringList()) << d->objectName().toStdString();
  }
}

TEST_F(Keyboard, TheStatusDialogStartsInTheNoteAndTabLeavesADateOrTimeAtOnce) {
  start();
  Clock::setFixed(QDateTime(QDate(2026, 3, 13), QTime(12, 0)));
  // The handler runs inside the modal dialog and returns its result, so UpdateStatus sees the
  // outcome of Ctrl+Enter.
  onModal([this](ModalDialog& f) {
    bringToFront(f);
    EXPECT_EQ(focusName(), "memNote");
    // A note typed at once lands in the note.
    QTest::keyClicks(QApplication::focusWidget(), "at the bank");
    EXPECT_EQ(child<QPlainTextEdit>(f, "memNote")->toPlainText(), "at the bank");
    child<QCheckBox>(f, "cbAvailable")->setFocus();
    QStringList stops;
    // From the checkbox, three Tabs must go date, time, note: a date or time edit hands on focus
    // in one press instead of stepping through its sections.
    for (int i = 0; i < 3; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      stops << focusName();
    }
    EXPECT_EQ(stops, QStringList({"BackDate", "BackTime", "memNote"}));
    // Two back-Tabs from the note pass BackTime and land on BackDate.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(focusName(), "BackDate");
    // Ctrl+Enter confirms from the note, where Return is a new line.
    child<QPlainTextEdit>(f, "memNote")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(f.isVisible());
    return f.result();
  });
  // expectNoPendingScripts then confirms the queued handler was used, that is, state 3 did open
  // the dialog.
  frmMain->UpdateStatus(localId, 3);  // Lunch asks for the time
  expectNoPendingScripts();
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(row("Status", localId), "3");
  EXPECT_EQ(row("Note", localId), "at the bank");
}

TEST_F(Keyboard, ShortcutsShowInTheMenusAndDoTheirWork) {
  start();
  struct Case {
    const char* action;
    QKeySequence keys;
  };
  const Case cases[] = {
      {"Close2", QKeySequence("Ctrl+Q")},      {"FindUser", QKeySequence("Ctrl+F")},
      {"NewMessage1", QKeySequence("Ctrl+N")}, {"Refresh1", QKeySequence("F5")},
      {"SetStatus1", QKeySequence("Ctrl+1")},  {"SetStatus7", QKeySequence("Ctrl+7")},
      {"RollCall1", QKeySequence("Ctrl+R")}};
  // Each action is found by object name, and its shortcut is compared in full.
  for (const Case& c : cases) EXPECT_EQ(action(*frmMain, c.action)->shortcut(), c.keys) << c.action;
  QStringList states;
  // The menu's first entry is the heading, so Ctrl+1 to Ctrl+7 line up with the seven states after
  // it in this order.
  for (QAction* a : child<QMenu>(*frmMain, "menStatus")->actions()) states << a->text();
  EXPECT_EQ(states, QStringList({"Set my status", "In", "Back in 5", "Lunch", "Home", "DND",
                                 "Internal Appointment", "External Appointment"}));

  bringToFront(*frmMain);
  QTest::keyClick(frmMain, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(focusName(), "cbSearchName");
  // Ctrl+2 is the second state, as the second button.
  QTest::keyClick(frmMain, Qt::Key_2, Qt::ControlModifier);
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(row("Status", localId), "2");
  // Ctrl+N writes a message.
  bool written = false;
  // The handler only records which dialog opened and rejects it, so no message is sent.
  onModal([&written](ModalDialog& f) {
    written = f.objectName() == "frmMessagefrm";
    return int(QDialog::Rejected);
  });
  QTest::keyClick(frmMain, Qt::Key_N, Qt::ControlModifier);
  expectNoPendingScripts();
  EXPECT_TRUE(written);
}

// Ten Tabs from ToolButton1 must pass the other six toolbar buttons, the search box, Find and the
// list, then wrap back to ToolButton1, proving the chain is closed.
TEST_F(Keyboard, TabGoesFromTheToolbarToTheSearchFindAndTheList) {
  start();
  bringToFront(*frmMain);
  child<QToolButton>(*frmMain, "ToolButton1")->setFocus();
  QStringList stops;
  for (int i = 0; i < 10; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    stops << focusName();
  }
  EXPECT_EQ(stops,
            QStringList({"ToolButton2", "ToolButton3", "ToolButton4", "ToolButton5", "ToolButton6",
                         "ToolButton7", "cbSearchName", "btnFind", "UserList", "ToolButton1"}));
  // The flat Find button is raised while it has the focus, so the focus shows.
  auto* find = child<QPushButton>(*frmMain, "btnFind");
  find->setFocus();
  EXPECT_FALSE(find->isFlat());
  userList(*frmMain)->setFocus();
  EXPECT_TRUE(find->isFlat());
}

// Two groups are inserted so the not-member list has entries to move.
TEST_F(Keyboard, TheMembershipArrowsMoveTheCurrentEntryAndTakeReturn) {
  exec("INSERT INTO Groups (GroupName) VALUES ('Sales');");
  exec("INSERT INTO Groups (GroupName) VALUES ('Support');");
  start();
  session().selectUser(localId);
  onModal([this](ModalDialog& f) {
    bringToFront(f);
    auto* notMember = child<QListWidget>(f, "SrcList");
    auto* member = child<QListWidget>(f, "DstList");
    // The cursor on an entry, nothing selected: the first press moves it.
    notMember->setFocus();
    // NoUpdate makes row 0 current without selecting it, so Include must act on the current entry
    // alone.
    notMember->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    const QString first = notMember->currentItem()->text();
    child<QPushButton>(f, "IncludeBtn")->click();
    EXPECT_EQ(member->findItems(first, Qt::MatchExactly).size(), 1) << first.toStdString();
    // Return on a focused arrow presses it and the dialog stays open.
    auto* exclude = child<QPushButton>(f, "ExcludeBtn");
    member->setCurrentRow(member->row(member->findItems(first, Qt::MatchExactly).first()),
                          QItemSelectionModel::NoUpdate);
    exclude->setFocus();
    // Return must click the focused arrow and not close the dialog as an accept would.
    QTest::keyClick(exclude, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(notMember->findItems(first, Qt::MatchExactly).size(), 1);
    EXPECT_TRUE(member->findItems(first, Qt::MatchExactly).isEmpty());
    return int(QDialog::Rejected);
  });
  frmMain->SelectGroupsClick();
  expectNoPendingScripts();
}

TEST_F(Keyboard, ShiftF10OpensTheLinesMenuAsTheMenuKeyDoes) {
  const int colleague = insertUser("COLL", "Col", "League");
  start();
  bringToFront(*frmMain);
  StaffListView* list = userList(*frmMain);
  list->setFocus();
  list->setCurrentIndex(lineOf(*frmMain, colleague).index());
  auto* menu = static_cast<UserMenu*>(frmMain->userMenu());
  QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
  // The wait allows the menu to appear after the key event returns.
  ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
  EXPECT_EQ(menu->userId(), colleague);
  // The first entry is the person's name in first-then-last order.
  EXPECT_EQ(menu->actions().first()->text(), "Col League");
  menu->hide();
}

TEST_F(Keyboard, TheUserMenuNamesItsPersonAndSaysWhoseStatusItSets) {
  const int colleague = insertUser("COLL", "Col", "League");
  struct Case {
    bool admin;
    bool forColleague;
    QString heading;
  };
  // A non-administrator gets "Set my status" even on a colleague's line. Only an administrator on
  // another line gets that person's name in the heading.
  const Case cases[] = {{false, false, "Set my status"},
                        {false, true, "Set my status"},
                        {true, true, "Set the status of Col League"}};
  start();
  for (const Case& c : cases) {
    session().setAdministrator(c.admin);
    // The menu is rebuilt after each change of the administrator flag so it reflects the new role.
    frmMain->BuildAdminMenu();
    auto* menu = static_cast<UserMenu*>(frmMain->userMenu());
    menu->popupFor(c.forColleague ? colleague : localId, QPoint(0, 0));
    const QList<QAction*> entries = menu->actions();
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.first()->text(), c.forColleague ? "Col League" : "Tess Ter");
    EXPECT_FALSE(entries.first()->isEnabled());
    // The heading is found by object name, because its position among the entries follows the name
    // entry and anything before it.
    QAction* heading = child<QAction>(*menu, "StatesHeading");
    EXPECT_EQ(heading->text(), c.heading);
    EXPECT_FALSE(heading->isEnabled());
    // The states follow their heading.
    EXPECT_EQ(entries[entries.indexOf(heading) + 1]->text(), "In");
    menu->hide();
  }
}

TEST_F(Keyboard, NewMessagesBehindAnotherWindowAreToldByTheTrayAndAskedWhenTheBoardIsRaised) {
  const int colleague = insertUser("COLL", "Col", "League");
  start();
  QSystemTrayIcon* tray = frmMain->findChild<QSystemTrayIcon*>("TrayIcon");
  ASSERT_NE(tray, nullptr);
  // cacheKey tells icons apart without comparing pixels, so a change to the tray icon shows as a
  // different key.
  const qint64 plain = tray->icon().cacheKey();
  QWidget elsewhere;  // another application's window has the focus
  frmMain->show();
  bringToFront(elsewhere);
  session().messages().send(colleague, localId, Clock::now(), "Hello", "");
  frmMain->CheckMessages();
  EXPECT_TRUE(prompts().empty());
  EXPECT_EQ(tray->toolTip(), "Pellora\nNew message from League, Col");
  EXPECT_NE(tray->icon().cacheKey(), plain);

  // The answer is queued before the prompt appears, because activating the board raises it.
  answer(MsgAnswer::No);
  QApplication::setActiveWindow(frmMain);
  ASSERT_TRUE(waitUntil([this] { return !prompts().empty(); }));
  EXPECT_EQ(promptTexts(),
            QStringList({"You have new messages.  Would you like to read them now?"}));
  EXPECT_NE(tray->icon().cacheKey(), plain);  // still unread

  // Read at the next timed refresh: the icon is the board's again.
  Clock::setFixed(Clock::now().addSecs(51));
  // Yes opens the message window, which the handler rejects. The tray icon must still return to
  // the window's own icon.
  answer(MsgAnswer::Yes);
  onModal([](ModalDialog&) { return int(QDialog::Rejected); });
  frmMain->CheckMessages();
  expectNoPendingScripts();
  EXPECT_EQ(tray->icon().cacheKey(), frmMain->windowIcon().cacheKey());
}
