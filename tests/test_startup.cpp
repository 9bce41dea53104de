/*
 * Tests the main window's start-up through activateBoard: asking for a database location when none
 * is set or the file is missing, creating a new database, registering the local logon as a user,
 * and read-only, faulty and unreachable databases, plus several menu actions. Each test queues
 * answers to message boxes, file dialogs and modal dialogs before the call that raises them, then
 * checks the recorded prompts, the database and the widgets. The fixture's clock is advanced by
 * hand, so start-up waits are checked to the millisecond. kQuestion is the exact text of the first
 * question, and registerAs builds the handler that fills in the registration dialog.
 */
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QSettings>
#include <QToolButton>

#include "Fixture.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Clock.h"
#include "core/platform/SharedFilePermissions.h"
#include "core/platform/SystemNames.h"
#include "gui/dialogs/DatabaseLocationDialog.h"
#include "gui/dialogs/SplashScreen.h"
#include "gui/dialogs/StaffDetailsDialog.h"
#include "gui/main/BoardWindow.h"
#include "gui/main/UserMenu.h"

namespace {
// The CR LF line ends and the ellipsis character must match the prompt exactly, and each bracketed
// word must match a button label once its '&' is removed.
const QString kQuestion =
    "The database location is not set.\r\nDo you want to set the location?\r\n\r\n"
    "Click [Open Existing\u2026] to set the location of an existing database\r\n"
    "Click [Create New\u2026] to create a new database\r\n"
    "Click [Quit] to quit the application.";

// Answers the registration dialog with these names; checks what the dialog offered.
std::function<int(ModalDialog&)> registerAs(QString first, QString last, bool expectAdminBox) {
  // The names are captured by value because the handler runs long after registerAs has returned.
  return [=](ModalDialog& f) {
    auto& d = dynamic_cast<StaffDetailsDialog&>(f);
    EXPECT_EQ(child<QCheckBox>(d, "cbAdministrator")->isChecked(), expectAdminBox);
    // With expectAdminBox true the box must be shown but disabled; with it false the box must be
    // either hidden or enabled.
    EXPECT_EQ(!child<QCheckBox>(d, "cbAdministrator")->isHidden() &&
                  !child<QCheckBox>(d, "cbAdministrator")->isEnabled(),
              expectAdminBox);
    EXPECT_TRUE(child<QLineEdit>(d, "edtFName")->isEnabled());
    child<QLineEdit>(d, "edtFName")->setText(first);
    child<QLineEdit>(d, "edtLName")->setText(last);
    d.btnOKClick();
    return int(QDialog::Accepted);
  };
}
}  // namespace

class StartUp : public PelloraTest {};

TEST_F(StartUp, WithoutALocationCancelEndsAtTheQuestion) {
  createForms();
  // Cancel is the Quit button: start-up stops after the question, the board is not activated and
  // the splash is hidden.
  answer(MsgAnswer::Cancel);
  frmMain->activateBoard();
  ASSERT_EQ(prompts().size(), 1u);
  EXPECT_EQ(prompts()[0].text, kQuestion);
  EXPECT_EQ(prompts()[0].type, MsgType::Confirmation);
  EXPECT_EQ(prompts()[0].buttons, MsgButtons::YesNoCancel);
  // The buttons say what they do, and the text names the buttons shown.
  EXPECT_EQ(prompts()[0].buttonWords,
            QStringList({"&Open Existing\u2026", "&Create New\u2026", "&Quit"}));
  // word is a copy, so remove('&') does not change the recorded button list.
  for (QString word : prompts()[0].buttonWords)
    EXPECT_TRUE(prompts()[0].text.contains("[" + word.remove('&') + "]")) << word.toStdString();
  EXPECT_FALSE(frmMain->isActivated());
  EXPECT_FALSE(frmSplash->isVisible());
}

TEST_F(StartUp, APathToAMissingFileAsksAndACancelledLocationAsksAgainNextTime) {
  useDatabase(path("gone.QDB"));
  createForms();
  // Yes opens the location dialog, which is rejected; since no location was stored, the second
  // activateBoard asks the same question again and its Cancel ends there.
  answer(MsgAnswer::Yes);
  onModal([this](ModalDialog& f) {
    EXPECT_EQ(&f, frmDBFile);
    return int(QDialog::Rejected);
  });
  frmMain->activateBoard();
  answer(MsgAnswer::Cancel);
  frmMain->activateBoard();
  EXPECT_EQ(promptTexts(), QStringList({kQuestion, kQuestion}));
  // Every queued answer must have been used, so no dialog was skipped or left waiting.
  expectNoPendingScripts();
}

TEST_F(StartUp, NoCreatesADatabaseWhoseFirstUserIsItsAdministrator) {
  createForms();
  // No is Create New; the file dialog then supplies the path, and a notice about placing the
  // database on the network follows the question.
  answer(MsgAnswer::No);
  onFileDialog(path("board.QDB"));
  onModal(registerAs("Anna", "Smith", true));
  // The clock is read before start-up so the total wait can be compared with the splash time
  // below.
  const QDateTime before = Clock::now();
  frmMain->activateBoard();

  EXPECT_EQ(
      promptTexts(),
      QStringList({kQuestion,
                   "Please create the Database in a place on the network where all the intended "
                   "users can access it."}));
  expectNoPendingScripts();
  EXPECT_EQ(storedDBPath(), path("board.QDB"));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Users;"), 1);
  EXPECT_EQ(scalar("SELECT Administrator FROM Users WHERE AccountName = 'TESTER';"), 1);
  // A newly registered user gets a 60-minute lunch, an 08:00 start, Monday to Friday set and the
  // weekend clear.
  EXPECT_EQ(scalar("SELECT LunchMin FROM Users;"), 60);
  EXPECT_EQ(text("SELECT WorkStartTime FROM Users;"), "1899-12-30 08:00:00");
  EXPECT_EQ(scalar("SELECT Mon + Tue + Wed + Thu + Fri FROM Users;"), 5);
  EXPECT_EQ(scalar("SELECT Sat + Sun FROM Users;"), 0);
  // The first user is also put into group 0.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM GroupMembers WHERE GroupID = 0 AND UserID = "
                   "(SELECT UserID FROM Users WHERE AccountName = 'TESTER');"),
            1);
  EXPECT_TRUE(frmMain->isActivated());
  EXPECT_TRUE(frmMain->session().isAdministrator());
  EXPECT_EQ(frmMain->session().localUserId(), frmMain->session().selectedUserId());
  EXPECT_NE(frmMain->session().localUserId(), 0);
  // The title has two spaces before the colon.
  EXPECT_EQ(frmMain->windowTitle(), "Pellora  : " + frmMain->versionText());
  EXPECT_EQ(lineCount(*frmMain), 1);
  // The board lists people as last name, comma, first name.
  EXPECT_EQ(lineAt(*frmMain, 0).text(0), "Smith, Anna");
  EXPECT_FALSE(frmSplash->isVisible());
  EXPECT_TRUE(frmMain->refreshTimer().isActive());
  // Registration took no clock time, so exactly 2000 ms passing shows that start-up waited for the
  // splash; compare the slow start-up test, where 3000 ms spent in the dialog leaves 3000 in
  // total.
  EXPECT_EQ(before.msecsTo(Clock::now()), 2000);  // a quick start-up waits for the splash
  // Finishing the registration clears all three flags on the shared dialog.
  EXPECT_FALSE(frmStaffDetailUpdate->isNewUser() || frmStaffDetailUpdate->isFirstUser() ||
               frmStaffDetailUpdate->allowEdit());
}

TEST_F(StartUp, CreateNewWithADamagedDbEncSaysWhatIsWrong) {
  {
    QFile enc(path("DB.ENC"));
    ASSERT_TRUE(enc.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The content is not a valid creation script, so Create New must fail while reading it.
    enc.write(QByteArray(256, '\0') + "this is not a creation script;");
  }
  createForms();
  answer(MsgAnswer::No);
  onFileDialog(path("board.QDB"));
  answer(MsgAnswer::Cancel);  // asked again: Quit
  frmMain->activateBoard();
  expectNoPendingScripts();
  const QStringList texts = promptTexts();
  // Told before the question comes again.
  ASSERT_GE(texts.size(), 4) << texts.join('|').toStdString();
  // The prompts come in order: the question, the network notice, the damage message and then the
  // question again; the damage message must therefore sit at index 2.
  EXPECT_EQ(texts[3], kQuestion);
  EXPECT_TRUE(texts[2].startsWith("The file " + path("DB.ENC") +
                                  " is damaged and cannot make a database ("))
      << texts.join('|').toStdString();
  // A failed creation leaves no database file behind.
  EXPECT_FALSE(QFile::exists(path("board.QDB")));
  EXPECT_FALSE(frmMain->isActivated());
}

TEST_F(StartUp, ALaterUserIsNoAdministratorAndASlowStartUpDoesNotWait) {
  createTestDatabase(path("board.QDB"));
  insertUser("FIRST", "Fay", "First", true);
  useDatabase(path("board.QDB"));
  createForms();
  const QDateTime before = Clock::now();
  onModal([inner = registerAs("Sam", "Second", false)](ModalDialog& f) {
    // The delay happens inside the registration dialog, so it overlaps the splash wait instead of
    // adding to it.
    Clock::advanceMs(3000);  // the user takes their time
    return inner(f);
  });
  frmMain->activateBoard();
  expectNoPendingScripts();
  EXPECT_EQ(scalar("SELECT Administrator FROM Users WHERE AccountName = 'TESTER';"), 0);
  EXPECT_FALSE(frmMain->session().isAdministrator());
  // Exactly 3000 ms in total: once the splash time has passed, no further wait is added.
  EXPECT_EQ(before.msecsTo(Clock::now()), 3000);
  EXPECT_EQ(lineCount(*frmMain), 2);
}

TEST_F(StartUp, ACancelledRegistrationWritesNothingAndTheBoardGoesOn) {
  createTestDatabase(path("board.QDB"));
  insertUser("OTHER", "Olga", "Other");
  useDatabase(path("board.QDB"));
  createForms();
  // The registration is cancelled, so nothing is written and the local user id stays 0.
  onModal([](ModalDialog& f) {
    dynamic_cast<StaffDetailsDialog&>(f).btnCancelClick();
    return int(QDialog::Rejected);
  });
  frmMain->activateBoard();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Users;"), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM GroupMembers;"), 1);
  EXPECT_EQ(frmMain->session().localUserId(), 0);
  EXPECT_EQ(lineCount(*frmMain), 1);
  EXPECT_TRUE(prompts().empty());

  // Unregistered: no status can be set, and the panel says why.
  QToolButton* in = child<QToolButton>(*frmMain, "ToolButton1");
  EXPECT_FALSE(in->isEnabled());
  EXPECT_EQ(in->toolTip(), "You are not registered yet: View > Refresh offers the registration.");
  EXPECT_EQ(child<QLabel>(*frmMain, "lbLocalName")->text(),
            "Not registered: View > Refresh registers you");
  // Clicking the status button and the menu's status entries while unregistered must queue no
  // write; once the write queue is drained, StateDelta must still be empty.
  frmMain->StatusChangeClick(in);
  frmMain->StatusMenuClick(in);  // the user menu's "Set my status" entries
  // The user menu's states are shown disabled under the reason, not enabled doing nothing.
  auto* menu = child<UserMenu>(*frmMain, "PopupStatus");
  menu->popupFor(frmMain->session().localUserId(), QPoint(10, 10));
  // Status entries are the menu actions that carry data; the headings and other entries have none.
  auto stateEntries = [menu] {
    QList<QAction*> found;
    for (QAction* a : menu->actions())
      if (a->data().isValid()) found << a;
    return found;
  };
  // The user menu lists seven statuses.
  ASSERT_EQ(stateEntries().size(), 7);
  for (QAction* a : stateEntries()) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
  EXPECT_EQ(child<QAction>(*menu, "StatesHeading")->text(),
            "You are not registered yet: View > Refresh offers the registration.");
  menu->hide();
  // The queue is drained first, so any write these clicks queued would already be in the table.
  ASSERT_TRUE(waitUntil([this] { return frmMain->session().writeQueue().pending() == 0; }));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM StateDelta;"), 0);  // no journal row for nobody

  // View > Refresh offers the registration again.
  onModal(registerAs("Tess", "Ter", false));
  // Refresh runs the registration again; afterwards the status button, the menu entries, the
  // heading and the name label switch to their registered texts.
  child<QAction>(*frmMain, "Refresh1")->trigger();
  expectNoPendingScripts();
  EXPECT_NE(frmMain->session().localUserId(), 0);
  EXPECT_TRUE(in->isEnabled());
  EXPECT_EQ(in->toolTip(), "In");
  menu->popupFor(frmMain->session().localUserId(), QPoint(10, 10));
  for (QAction* a : stateEntries()) EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
  EXPECT_EQ(child<QAction>(*menu, "StatesHeading")->text(), "Set my status");
  menu->hide();
  EXPECT_EQ(child<QLabel>(*frmMain, "lbLocalName")->text(), "Tess Ter");
  EXPECT_EQ(lineCount(*frmMain), 2);
}

TEST_F(StartUp, AFileThatCannotBeWrittenGivesAReadOnlyBoardAndSaysSoOnce) {
  createTestDatabase(path("board.QDB"));
  insertUser("TESTER", "Tess", "Ter");
  useDatabase(path("board.QDB"));
  // Write access is forced off only while the forms are created and activated, then returned to
  // the normal check.
  setCanWriteForTesting(false);
  createForms();
  frmMain->activateBoard();
  setCanWriteForTesting(std::nullopt);
  // The only prompt is one warning; no registration is offered on a read-only board.
  ASSERT_EQ(prompts().size(), 1u);
  EXPECT_EQ(prompts()[0].type, MsgType::Warning);
  EXPECT_TRUE(
      prompts()[0].text.startsWith("The database file " + path("board.QDB") +
                                   " can be read but not written here, so this board is read-only"))
      << prompts()[0].text.toStdString();
  QToolButton* in = child<QToolButton>(*frmMain, "ToolButton1");
  EXPECT_FALSE(in->isEnabled());
  EXPECT_EQ(in->toolTip(),
            "The database file can be read but not written here: statuses cannot be set.");
  EXPECT_EQ(lineCount(*frmMain), 1);
}

// Refresh cannot register anyone on a read-only board: the panel says what can be done,
// and Refresh does it once write access is given.
TEST_F(StartUp, AnUnregisteredUserOnAReadOnlyBoardIsToldToAskForWriteAccess) {
  createTestDatabase(path("board.QDB"));
  insertUser("OTHER", "Olga", "Other");
  useDatabase(path("board.QDB"));
  setCanWriteForTesting(false);
  // The scope guard restores the write check even when an ASSERT leaves the test early.
  const auto restore = qScopeGuard([] { setCanWriteForTesting(std::nullopt); });
  createForms();
  frmMain->activateBoard();
  ASSERT_EQ(prompts().size(), 1u);  // read-only, and no registration offered
  EXPECT_EQ(child<QLabel>(*frmMain, "lbLocalName")->text(),
            "Not registered: ask whoever keeps the shared folder for write access, then "
            "View > Refresh");
  child<QAction>(*frmMain, "Refresh1")->trigger();  // still read-only: nothing to offer
  // Refresh on a board that is still read-only adds no prompt and registers nobody.
  EXPECT_EQ(prompts().size(), 1u);
  EXPECT_EQ(frmMain->session().localUserId(), 0);
  // Access given: Refresh offers the registration.
  setCanWriteForTesting(true);
  onModal(registerAs("Tess", "Ter", false));
  child<QAction>(*frmMain, "Refresh1")->trigger();
  expectNoPendingScripts();
  EXPECT_NE(frmMain->session().localUserId(), 0);
  EXPECT_TRUE(child<QToolButton>(*frmMain, "ToolButton1")->isEnabled());
  EXPECT_EQ(child<QLabel>(*frmMain, "lbLocalName")->text(), "Tess Ter");
}

TEST_F(StartUp, LogonNamesAreTrimmedUpperCasedAndFoundUnchanged) {
  // The cases test blanks and a tab around the name, non-ASCII characters, and a 2000-character
  // name; each expected logon is looked up exactly as given.
  struct Case {
    QString system, logon;
  } cases[] = {{"  o'neil \t", "O'NEIL"},
               {QString::fromUtf8("j\u00fcrgen.\u5c71\u7530"),
                QString::fromUtf8("J\u00fcRGEN.\u5c71\u7530")},
               {QString(2000, 'x'), QString(2000, 'X')}};
  createTestDatabase(path("board.QDB"));
  insertUser("SOMEONE", "Some", "One", true);
  useDatabase(path("board.QDB"));
  for (const auto& c : cases) {
    SystemNames::setUserNameForTesting(c.system);
    createForms();
    // The first name mixes an apostrophe and a non-ASCII letter, and the 2000-character last name
    // must be stored in full.
    onModal(registerAs(QString::fromUtf8("Zo\u00eb's"), QString(2000, 'L'), false));
    frmMain->activateBoard();
    EXPECT_EQ(frmMain->session().logonName(), c.logon);
    EXPECT_TRUE(frmMain->session().staff().userExists(c.logon));
    EXPECT_NE(frmMain->session().localUserId(), 0);
    EXPECT_EQ(text("SELECT FName FROM Users WHERE UserID = " +
                   QString::number(frmMain->session().localUserId()) + ";"),
              QString::fromUtf8("Zo\u00eb's"));
    EXPECT_EQ(text("SELECT LName FROM Users WHERE UserID = " +
                   QString::number(frmMain->session().localUserId()) + ";"),
              QString(2000, 'L'));
    // The forms are destroyed so the next case starts again with its own system user name.
    destroyForms();
  }
  // Four rows: the user inserted first plus one registered by each of the three cases.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Users;"), 4);
}

TEST_F(StartUp, AFileThatIsNoDatabaseReachesTheHandlerAndTheProgramGoesOn) {
  QFile junk(path("junk.QDB"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write(QByteArray(3000, '\x7f'));
  junk.close();
  // A file that is no database is a fault, told in full; a location that cannot be opened
  // (a folder here, a share that went away) is one the database cannot be reached at: the
  // user may choose another, and the board says what is wrong without an exception box.
  struct Case {
    QString file;
    QString expectedStart;
    // unreachable marks the location that cannot be opened; only that case is asked a question,
    // which is answered No.
    bool unreachable;
  } cases[] = {{path("junk.QDB"),
                "Exception\r\nType = EDatabaseError\r\nMessage = "
                "TfrmMain.FormActivate>TfrmMain.GetUserCount>file is not a database",
                false},
               {tmp_.path(),
                "unable to open database file (" + tmp_.path() + ")\r\n\r\nDo you want to", true}};
  for (const auto& c : cases) {
    // Prompts and the error log are reset so each case counts only its own.
    prompts_.clear();
    QFile::remove(path("ErrLog.txt"));
    useDatabase(c.file);
    // The answer is queued only for the unreachable case, since only that case asks; a junk file
    // is reported and not asked about.
    if (c.unreachable) answer(MsgAnswer::No);
    createForms();
    frmMain->activateBoard();
    ASSERT_EQ(prompts().size(), 1u) << c.file.toStdString();
    EXPECT_TRUE(prompts()[0].text.startsWith(c.expectedStart)) << prompts()[0].text.toStdString();
    // In both cases start-up still completes: the board is activated, the refresh timer runs and
    // the splash is hidden.
    EXPECT_TRUE(frmMain->isActivated());
    EXPECT_TRUE(frmMain->refreshTimer().isActive());
    EXPECT_FALSE(frmSplash->isVisible());
    // The file could not take the log of a fault.
    EXPECT_EQ(QFile::exists(path("ErrLog.txt")), !c.unreachable);
    // The timer's tries fail the same way and say nothing more, each a whole period later.
    Clock::advanceMs(51'000);
    frmMain->RefreshTimerTimer();
    ASSERT_TRUE(waitForTimedRefresh(*frmMain));
    EXPECT_EQ(prompts().size(), 1u);
    // A failed timed refresh shows its age in the status notice instead of another prompt.
    EXPECT_TRUE(child<QLabel>(*frmMain, "StatusNotice")->text().startsWith("Out of date since "));
    destroyForms();
  }
}

TEST_F(StartUp, AFailureInsideStartUpCarriesItsWholeChainIntoTheErrorLog) {
  createTestDatabase(path("board.QDB"));
  // A Users table without AccountName: the look-up of the logon name fails.
  exec("DROP TABLE Users; CREATE TABLE Users (UserID INTEGER PRIMARY KEY, DisplayGroup INTEGER);");
  useDatabase(path("board.QDB"));
  createForms();
  frmMain->activateBoard();
  // The message chains the method, then the failing SQL with its CR LF, then the database error,
  // each joined by '>'.
  const QString expected =
      "TfrmMain.FormActivate>TfrmMain.SelectSQL \"Select * from Users where AccountName = "
      "'TESTER';\r\n\">"
      "no such column: AccountName";
  ASSERT_EQ(prompts().size(), 1u);
  EXPECT_EQ(prompts()[0].text, "Exception\r\nType = EDatabaseError\r\nMessage = " + expected);
  // The chain without the exception header is written to the errorlog table, with the class
  // recorded separately.
  EXPECT_EQ(text("SELECT message FROM errorlog;"), expected);
  EXPECT_EQ(text("SELECT class FROM errorlog;"), "TfrmMain");
}

TEST_F(StartUp, WithoutATrayTheCloseBoxClosesAsCloseDoes) {
  createForms();
  frmMain->show();
  // close() reports success and hides the window; Close2Click must do the same.
  EXPECT_TRUE(frmMain->close());
  EXPECT_FALSE(frmMain->isVisible());
  frmMain->show();
  frmMain->Close2Click();
  EXPECT_FALSE(frmMain->isVisible());
}

TEST_F(StartUp, TheSettingsMenuShowsOnlyItsVisibleItems) {
  createForms();
  // Only the location and Create New entries are visible; the others exist but stay hidden.
  EXPECT_TRUE(child<QAction>(*frmMain, "DatabaseLocation1")->isVisible());
  EXPECT_TRUE(child<QAction>(*frmMain, "menCreateNewDB")->isVisible());
  EXPECT_FALSE(child<QAction>(*frmMain, "Import1")->isVisible());
  EXPECT_FALSE(child<QAction>(*frmMain, "Exception1")->isVisible());
  EXPECT_FALSE(child<QAction>(*frmMain, "menCreateConfiurationFile")->isVisible());
}

TEST_F(StartUp, StartAtLoginWritesAndRemovesTheDesktopsAutostartEntry) {
  // XDG_CONFIG_HOME points into the test folder so the autostart entry is written there; the guard
  // unsets it afterwards.
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(path("config")));
  const auto restore = qScopeGuard([] { qunsetenv("XDG_CONFIG_HOME"); });
  const QString entry = path("config/autostart/pellora.desktop");
  createForms();
  auto* atLogin = child<QAction>(*frmMain, "StartAtLogin");
  auto* settings = child<QMenu>(*frmMain, "menSettings");
  // aboutToShow makes the menu read the entry file again, so the check mark follows the file
  // rather than the last click.
  emit settings->aboutToShow();
  EXPECT_FALSE(atLogin->isChecked());  // off by default
  EXPECT_FALSE(QFile::exists(entry));
  atLogin->trigger();
  ASSERT_TRUE(QFile::exists(entry));
  QFile f(entry);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(f.readAll());
  f.close();
  EXPECT_TRUE(text.startsWith("[Desktop Entry]\nType=Application\nName=Pellora\n"))
      << text.toStdString();
  // The Exec line quotes the executable's path.
  EXPECT_TRUE(text.contains("\nExec=\"" + AppPaths::executablePath() + "\"\n"))
      << text.toStdString();
  emit settings->aboutToShow();
  EXPECT_TRUE(atLogin->isChecked());
  // The desktop's own settings switched it off: the menu says so.
  ASSERT_TRUE(f.open(QIODevice::Append));
  // With Hidden=true the entry is off as far as the desktop is concerned, so the action shows
  // unchecked even though the file still exists.
  f.write("Hidden=true\n");
  f.close();
  emit settings->aboutToShow();
  EXPECT_FALSE(atLogin->isChecked());
  // Turning it on again rewrites the entry; the next trigger removes the file.
  atLogin->trigger();  // on again: written anew
  EXPECT_TRUE(atLogin->isChecked());
  atLogin->trigger();
  EXPECT_FALSE(QFile::exists(entry));
  EXPECT_FALSE(atLogin->isChecked());
  // Neither writing nor removing the entry may raise a prompt.
  EXPECT_TRUE(prompts().empty()) << promptTexts().join('|').toStdString();
}

TEST_F(StartUp, DatabaseLocationConnectsToTheChosenFileAndOpenDBShowsIt) {
  createTestDatabase(path("board.QDB"));
  insertUser("TESTER", "Tess", "Ter", true);
  createForms();
  // The handler types the path into frmDBFile and accepts it.
  onModal([this](ModalDialog&) {
    child<QLineEdit>(frmDBFile, "edtDBFile")->setText(path("board.QDB"));
    return int(QDialog::Accepted);
  });
  frmMain->DatabaseLocation1Click();
  EXPECT_TRUE(frmMain->isActivated());
  EXPECT_EQ(frmMain->session().db().location(), path("board.QDB"));
  EXPECT_EQ(child<QLineEdit>(frmDBFile, "edtDBFile")->text(), path("board.QDB"));
  // The database's only user was inserted as an administrator, so the session becomes one.
  EXPECT_TRUE(frmMain->session().isAdministrator());

  // Create Configuration File writes that path beside the executable.
  frmMain->menCreateConfiurationFileClick();
  ASSERT_EQ(prompts().size(), 1u);
  EXPECT_EQ(prompts()[0].text,
            "This action will create a configuration file.\r\nThis is only of use if the Pellora "
            "program is installed "
            "on a network share.Any user using this version of Pellora will not have configure a "
            "Database location.");
  QFile config(path("config.txt"));
  ASSERT_TRUE(config.open(QIODevice::ReadOnly));
  // The file holds one FileDB line with the path in the local 8-bit encoding, ended by CR LF.
  EXPECT_EQ(config.readAll(), "FileDB=" + path("board.QDB").toLocal8Bit() + "\r\n");
}
