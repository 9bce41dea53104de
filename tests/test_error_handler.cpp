/*
 * Tests how failures are reported through Failures::reportAs and Failures::report, the hidden
 * Exception1 menu action, and exceptions thrown out of an event handler. Each test checks the
 * prompt shown and where the record went: a row in the errorlog table when a database is set, or
 * the ErrLog.txt file in the test folder when none is. The fixture's errLogLines reads that file
 * back as CRLF-separated lines. Tests that expect a database row first create the database and the
 * forms, point the main window's session at the file and read the logon name, so the row can carry
 * the user name TESTER.
 */
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "Fixture.h"
#include "core/platform/AppError.h"
#include "gui/dialogs/SearchDialog.h"
#include "gui/dialogs/StaffDetailsDialog.h"
#include "gui/dialogs/StatusDialog.h"
#include "gui/main/BoardWindow.h"
#include "gui/messaging/MessageDialog.h"
#include "gui/messaging/MessageManager.h"
#include "gui/seams/Failures.h"

class ErrorHandler : public PelloraTest {
 protected:
  // Returns an empty list when the file cannot be opened, for example when it was never written.
  // Each record must end in CRLF, so splitting "a\r\nb\r\n" gives "a", "b" and "", and the
  // trailing empty piece is dropped.
  QStringList errLogLines() {
    QFile f(path("ErrLog.txt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString all = QString::fromLocal8Bit(f.readAll());
    EXPECT_TRUE(all.endsWith("\r\n"));
    QStringList lines = all.split("\r\n");
    // Without the final CRLF that the check above expects, this would drop a real line instead of
    // the empty piece.
    lines.removeLast();
    return lines;
  }
};

TEST_F(ErrorHandler, LogsToTheSharedTableWithQuotesIntactAndShowsTheMessage) {
  createTestDatabase(path("board.QDB"));
  createForms();
  frmMain->session().db().setLocation(path("board.QDB"));
  session().readLogonName();
  // The message holds doubled single quotes, double quotes and a CRLF, so the checks below show
  // errorlog.message keeps it byte for byte.
  const QString message =
      "TfrmMain.SelectSQL \"Select * from Users where AccountName = 'O''NEIL';\r\n\">no such "
      "column";
  Failures::reportAs("TfrmMain", AppError(message, "EDatabaseError"));

  ASSERT_EQ(prompts().size(), 1u);
  EXPECT_EQ(prompts()[0].caption, "Exception");
  // The prompt joins "Exception", the type line and the message line with CRLF.
  EXPECT_EQ(prompts()[0].text, "Exception\r\nType = EDatabaseError\r\nMessage = " + message);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM errorlog;"), 1);
  EXPECT_EQ(text("SELECT message FROM errorlog;"), message);
  EXPECT_EQ(text("SELECT class FROM errorlog;"), "TfrmMain");
  EXPECT_EQ(scalar("SELECT severity FROM errorlog;"), 3);
  EXPECT_EQ(text("SELECT username FROM errorlog;"), "TESTER");
  EXPECT_FALSE(text("SELECT computername FROM errorlog;").isEmpty());
  EXPECT_FALSE(text("SELECT eventtime FROM errorlog;").isEmpty());
  // With a reachable database the record goes only to the table, and no file is created.
  EXPECT_FALSE(QFile::exists(path("ErrLog.txt")));
}

TEST_F(ErrorHandler, WithoutADatabaseErrLogHoldsExactlyTwoLinesEachTime) {
  createForms();
  // The action is hidden from the user, but triggering it still runs its real handler.
  EXPECT_FALSE(child<QAction>(*frmMain, "Exception1")->isVisible());
  // Two rounds are run, and each must leave exactly two lines, so the test expects the file not to
  // grow from one report to the next.
  for (int round = 0; round < 2; ++round) {
    child<QAction>(*frmMain, "Exception1")
        ->trigger();  // the hidden menu item, through its real handler
    const QStringList lines = errLogLines();
    ASSERT_EQ(lines.size(), 2) << round;
    // The first line ends in " : " followed by the message, and the second line must also carry
    // the " : " separator.
    EXPECT_TRUE(lines[0].endsWith(" : QS Test Exception")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(" : ")) << lines[1].toStdString();
  }
  ASSERT_EQ(prompts().size(), 2u);
  EXPECT_EQ(prompts()[1].text, "Exception\r\nType = Exception\r\nMessage = QS Test Exception");
}

TEST_F(ErrorHandler, AnErrLogThatCannotBeWrittenDoesNotBreakTheHandler) {
  createForms();
  // A directory with the file's name makes writing the file impossible, yet the prompt must still
  // appear.
  ASSERT_TRUE(QDir(dir()).mkdir("ErrLog.txt"));  // a folder in the file's place
  child<QAction>(*frmMain, "Exception1")->trigger();
  EXPECT_EQ(prompts().size(), 1u);
  EXPECT_EQ(prompts()[0].caption, "Exception");
}

namespace {
// An object whose event handling fails, as a window's handler might.
class FailingReceiver : public QObject {
 public:
  // Throws for every event delivered, so sendEvent exercises the path where a failure escapes an
  // event handler.
  bool event(QEvent*) override { throw AppError("handler failed", "EDatabaseError"); }
};
}  // namespace

TEST_F(ErrorHandler, AFailureLeavingAnEventHandlerReachesTheHandlerNamedAfterItsReceiver) {
  createForms();
  FailingReceiver receiver;
  QEvent e(QEvent::User);
  // Without a database, the handler catches the failure inside sendEvent, shows one prompt and
  // writes the two ErrLog lines.
  EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &e));  // the program goes on
  ASSERT_EQ(prompts().size(), 1u);
  EXPECT_EQ(prompts()[0].text, "Exception\r\nType = EDatabaseError\r\nMessage = handler failed");
  const QStringList lines = errLogLines();
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].endsWith(" : handler failed"));
}

TEST_F(ErrorHandler, AWindowsFailureIsLoggedUnderTheClassNameTheLogHasAlwaysStored) {
  createTestDatabase(path("board.QDB"));
  createForms();
  frmMain->session().db().setLocation(path("board.QDB"));
  session().readLogonName();
  // Each window is paired with the class name errorlog must hold for it, since report() takes the
  // name from the object it is given.
  const std::vector<std::pair<const QObject*, QString>> cases = {
      {frmMain, "TfrmMain"},
      {frmStatus, "TfrmStatus"},
      {frmSearch(), "TfrmSearch"},
      {frmStaffDetailUpdate, "TfrmStaffDetailUpdate"},
      {&windows_->messages(), "TfrmMessages"},
      {&windows_->messageWindow(), "TfrmMessagefrm"}};
  for (const auto& [window, logged] : cases) {
    // The table is emptied between cases, so the single-row select reads only this case's record.
    exec("DELETE FROM errorlog;");
    Failures::report(window, AppError("failed"));
    EXPECT_EQ(text("SELECT class FROM errorlog;"), logged);
  }
  // A class that was never renamed keeps its own name.
  exec("DELETE FROM errorlog;");
  QObject plain;
  Failures::report(&plain, AppError("failed"));
  EXPECT_EQ(text("SELECT class FROM errorlog;"), "QObject");
}
