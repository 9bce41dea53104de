// What office staff ran into: selection, dialogs carrying values over, line ends, quitting,
// names, keyboard and small texts.
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include "EngineFixture.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "core/sql/SqlText.h"
#include "gui/dialogs/DatabaseLocationDialog.h"
#include "gui/dialogs/GroupMembershipDialog.h"
#include "gui/dialogs/SplashScreen.h"
#include "gui/dialogs/StaffDetailsDialog.h"
#include "gui/dialogs/StatusDialog.h"

class Everyday : public EngineBoardTest {
 protected:
  // Pastes column and id into the SQL unquoted, so it takes only test constants.
  QString stored(const QString& column, int userId) {
    return text(QString("SELECT %1 FROM Users WHERE UserID = %2;").arg(column).arg(userId));
  }
};

INSTANTIATE_ON_BOTH_ENGINES(Everyday);

TEST_P(Everyday, TheCommandsActOnTheLocalUserUntilALineIsChosenAndTheHighlightFollowsThePerson) {
  const int first = insertUser("AAA", "Ann", "Aardvark");
  start();  // "Ter" sorts after "Aardvark"
  StaffListView* list = userList(*frmMain);
  // Taking the focus makes the first line current, as Qt does; that chooses nobody.
  list->selectionModel()->setCurrentIndex(list->model()->index(0, 0),
                                          QItemSelectionModel::NoUpdate);
  // The current index was set with NoUpdate, so nothing is selected and commands still target the
  // local user.
  EXPECT_EQ(session().selectedUserId(), localId);

  list->setCurrentIndex(lineOf(*frmMain, first).index());
  EXPECT_EQ(session().selectedUserId(), first);
  // Many colleagues who sort before her arrive: the highlight stays on Ann.
  for (int i = 0; i < 200; ++i)
    insertUser(QString("A%1").arg(i), "F", QString("A%1").arg(i, 3, 10, QChar('0')));
  frmMain->UpdateUserListFull();
  ASSERT_EQ(list->selectionModel()->selectedRows().size(), 1);
  EXPECT_EQ(list->selectedUserId(), first);
  EXPECT_EQ(session().selectedUserId(), first);
  // Sorted by status, a pass that moves her line to its new place keeps the highlight on her.
  list->sortBy({BoardSort::Status, false});
  // Her row is recorded before she changes to state 6 under status sort, so the row must move
  // while the selection and the current index follow her.
  const int before = lineOf(*frmMain, first).index().row();
  appendJournal(first, 6, "away");
  frmMain->UpdateUserListDelta();
  ASSERT_EQ(list->selectionModel()->selectedRows().size(), 1);
  EXPECT_NE(list->selectionModel()->selectedRows()[0].row(), before);
  EXPECT_EQ(list->selectedUserId(), first);
  EXPECT_EQ(list->currentIndex().row(), lineOf(*frmMain, first).index().row());
  EXPECT_EQ(session().selectedUserId(), first);

  // Refresh clears the selection, which sends the commands back to the local user.
  action(*frmMain, "Refresh1")->trigger();
  EXPECT_EQ(session().selectedUserId(), localId);
  EXPECT_TRUE(list->selectionModel()->selectedRows().isEmpty());
}

TEST_P(Everyday, DialogsCarryNothingOverFromAnEarlierShowing) {
  const int colleague = insertUser("COLL", "Col", "League");
  exec(
      "INSERT INTO States VALUES (8, 'Meeting', 6, TRUE, 0, TRUE, FALSE, FALSE, TRUE);");  // prompts,
                                                                                           // no
                                                                                           // rule
  exec(QString("UPDATE Users SET EmailAddress = 'col@example.org' WHERE UserID = %1;")
           .arg(colleague));
  start();
  // Fixing the clock makes the dialog's default due-back date and time known: 2026-03-11 at 10:00.
  Clock::setFixed(QDateTime(QDate(2026, 3, 11), QTime(10, 0)));
  // A due-back time moved a week ahead and cancelled is not the next showing's start.
  onModal([](ModalDialog& f) {
    child<QDateEdit>(f, "BackDate")->setDate(QDate(2026, 3, 18));
    return int(QDialog::Rejected);
  });
  frmMain->UpdateStatus(localId, 8);
  onModal([](ModalDialog& f) {
    EXPECT_EQ(child<QDateEdit>(f, "BackDate")->date(), QDate(2026, 3, 11));
    EXPECT_EQ(child<QTimeEdit>(f, "BackTime")->time(), QTime(10, 0));
    dynamic_cast<StatusDialog&>(f).btnOKClick();
    return int(QDialog::Accepted);
  });
  frmMain->UpdateStatus(localId, 8);
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(stored("InTime", localId), "2026-03-11 10:00:00");

  // A registration after a colleague's details starts with an empty e-mail address.
  frmStaffDetailUpdate->prepare(colleague, false);
  onModal([](ModalDialog& f) {
    EXPECT_EQ(child<QLineEdit>(f, "edtEmailAddress")->text(), "col@example.org");
    return int(QDialog::Rejected);
  });
  Modal::exec(*frmStaffDetailUpdate);
  onModal([](ModalDialog& f) {
    EXPECT_EQ(child<QLineEdit>(f, "edtEmailAddress")->text(), "");
    return int(QDialog::Rejected);
  });
  frmMain->RegisterNewUser("NEWBIE");
  expectNoPendingScripts();
}

TEST_P(Everyday, AReadOnlyMembershipViewWritesNothing) {
  const int colleague = insertUser("COLL", "Col", "League");
  start(false);
  session().selectUser(colleague);
  // start(false) and a selected colleague give a view that cannot edit. A membership added while
  // the dialog is open must survive OK, so the count stays at two.
  onModal([this, colleague](ModalDialog& f) {
    // Meanwhile an administrator elsewhere puts the colleague in a new group.
    exec("INSERT INTO Groups (GroupName) VALUES('Late');");
    exec(QString("INSERT INTO GroupMembers (GroupID,UserID) SELECT MAX(GroupID), %1 FROM Groups;")
             .arg(colleague));
    dynamic_cast<GroupMembershipDialog&>(f).OKBtnClick();
    return int(QDialog::Accepted);
  });
  frmMain->SelectGroupsClick();
  EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM GroupMembers WHERE UserID = %1;").arg(colleague)),
            2);
}

TEST_P(Everyday, NotesAreStoredWithCrLfShownOnOneLineAndNulNeverBreaksAStatement) {
  start();
  onModal([](ModalDialog& f) {
    // A note typed with LF is stored with CRLF, and the board's third column shows it with the
    // break replaced by a space.
    child<QPlainTextEdit>(f, "memNote")->setPlainText("Canteen\nthen the bank");
    dynamic_cast<StatusDialog&>(f).btnOKClick();
    return int(QDialog::Accepted);
  });
  frmMain->UpdateStatus(localId, 3);
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(stored("Note", localId), "Canteen\r\nthen the bank");
  EXPECT_EQ(lineOf(*frmMain, localId)->text(2), "Canteen then the bank");

  // QuoteText drops NUL and doubles the quote, so "a", NUL, "'b" becomes "a''b".
  EXPECT_EQ(QuoteText(QString("a") + QChar(0) + "'b"), "a''b");
  // A NUL inside a note is dropped before the write, so "x", NUL, "y" is stored as "xy". On
  // failure the prompt texts are printed to show any error raised.
  frmStatus->WriteStatus(localId, 2, Clock::now(), Clock::now(), true,
                         QString("x") + QChar(0) + "y");
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(text("SELECT Note FROM StateDelta ORDER BY DeltaID DESC LIMIT 1;"), "xy")
      << promptTexts().join("|").toStdString();
  // AppException strips the NUL as well before it writes errorlog.
  frmMain->AppException("TfrmMain", AppError(QString("broken") + QChar(0) + "message"));
  EXPECT_EQ(text("SELECT message FROM errorlog;"), "brokenmessage");
}

TEST_P(Everyday, AGroupNameWithAnAmpersandShowsItInTheMenu) {
  exec("INSERT INTO Groups (GroupName) VALUES('Reception & Building');");
  start();
  QStringList captions;
  for (QAction* a : child<QMenu>(*frmMain, "menGroups")->actions()) captions << a->text();
  // The menu doubles "&" so Qt shows a literal ampersand instead of taking it as a mnemonic.
  EXPECT_TRUE(captions.contains("Reception && Building")) << captions.join('|').toStdString();
}

TEST_P(Everyday, KeyboardTabMnemonicsShortcutAndTooltips) {
  start();
  // With tabChangesFocus set, Tab in these note fields moves to the next control instead of typing
  // a tab character.
  EXPECT_TRUE(child<QPlainTextEdit>(*frmStatus, "memNote")->tabChangesFocus());
  EXPECT_TRUE(child<QPlainTextEdit>(*frmStaffDetailUpdate, "memLocation")->tabChangesFocus());
  EXPECT_EQ(action(*frmMain, "Refresh1")->shortcut(), QKeySequence(QKeySequence::Refresh));
  QStringList menus;
  for (QAction* a : frmMain->menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, QStringList({"&File", "&View", "&Groups", "&Status", "&Messages", "&Help"}));
  for (const char* name : {"Refresh1", "About1", "Close2", "DatabaseLocation1", "menCreateNewDB"})
    EXPECT_TRUE(action(*frmMain, name)->text().contains('&')) << name;
  EXPECT_EQ(child<QToolButton>(*frmMain, "ToolButton3")->toolTip(), "Lunch");

  // A group to delete is picked with the keyboard too.
  session().setAdministrator(true);
  onModal([](ModalDialog& f) {
    auto& d = dynamic_cast<GroupMembershipDialog&>(f);
    EXPECT_EQ(d.selectedGroupId(), -1);
    auto* member = child<QListWidget>(d, "DstList");
    member->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(d.selectedGroupId(), -1);  // Everyone stays: it cannot be picked
    return int(QDialog::Rejected);
  });
  frmMain->SelectGroupsClick();
}

TEST_P(Everyday, EscapeLeavesTheAboutBoxOpen) {
  start();
  onModal([](ModalDialog& f) {
    // reject() must leave the preset -1 in place, so Escape does not close the About box; only
    // btnOK yields Accepted.
    f.setResult(-1);
    f.reject();  // what Escape does
    EXPECT_EQ(f.result(), -1);
    child<QPushButton>(f, "btnOK")->click();
    return f.result();
  });
  frmMain->About1Click();
  EXPECT_EQ(frmSplash->result(), QDialog::Accepted);
}

class EverydayStart : public PelloraTest {};

TEST_F(EverydayStart, CancelAtTheOpeningQuestionEndsTheProgram) {
  createForms();
  frmMain->show();
  // Cancel answers the opening question. activateBoard runs from the event loop so that exec is
  // already running when the program quits, and the 5-second timer turns a hang into exit code 7
  // instead of a test that never ends.
  answer(MsgAnswer::Cancel);
  QTimer::singleShot(0, frmMain, [this] { frmMain->activateBoard(); });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });  // a program that did not end
  // An exit code of 0 shows that the program ended by itself and not through the timer.
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_FALSE(frmMain->isVisible());
}

TEST_F(EverydayStart, AMistypedPathAndAStaleConfigFileAreNamed) {
  QFile config(path("config.txt"));
  ASSERT_TRUE(config.open(QIODevice::WriteOnly));
  // The config file names a database file that does not exist.
  config.write("FileDB=" + path("moved.QDB").toLocal8Bit() + "\r\n");
  config.close();
  createForms();
  // Answers and the location-dialog script are used in order. The five expected texts show the
  // stale config and the unset location named, then the mistyped path, then both first messages
  // again before Cancel.
  answer(MsgAnswer::Yes);
  onModal([this](ModalDialog&) {
    frmDBFile->setFileName(path("typo.QDB"));
    return int(QDialog::Accepted);
  });
  answer(MsgAnswer::Cancel);
  frmMain->activateBoard();
  expectNoPendingScripts();
  const QStringList texts = promptTexts();
  ASSERT_EQ(texts.size(), 5);
  EXPECT_EQ(texts[0], "The configuration file " + path("config.txt") + " names the database " +
                          path("moved.QDB") + ", which was not found.");
  EXPECT_TRUE(texts[1].startsWith("The database location is not set."));
  EXPECT_EQ(texts[2], "The database file " + path("typo.QDB") + " was not found.");
  EXPECT_EQ(texts[3], texts[0]);
  EXPECT_EQ(texts[4], texts[1]);
}

TEST_F(EverydayStart, AFileThatIsNoDatabaseIsNamed) {
  QFile junk(path("junk.QDB"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  // A 3000-byte file of 'x' is not a database, and the prompt must carry SQLite's wording together
  // with the path.
  junk.write(QByteArray(3000, 'x'));
  junk.close();
  useDatabase(path("junk.QDB"));
  createForms();
  frmMain->activateBoard();
  ASSERT_EQ(prompts().size(), 1u);
  EXPECT_TRUE(prompts()[0].text.contains("file is not a database (" + path("junk.QDB") + ")"))
      << prompts()[0].text.toStdString();
}
