/*
 * Starts the board on its first activation. When no existing database file is named, it asks
 * whether to locate one, create one or quit. Otherwise it shows the splash, connects, loads the
 * state catalogue, registers the local user when new, fills the list and builds the groups menu.
 * The logon name is normalised before it is used as the account name in Users queries. A failure
 * during the connect is held until the splash is hidden and the refresh timer restarted, and is
 * then rethrown to withContext.
 */
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QSystemTrayIcon>
#include <exception>

#include "core/data/regsettings.h"
#include "gui/dialogs/TfrmSplash.h"
#include "gui/dialogs/TfrmStaffDetailUpdate.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "gui/seams/Modal.h"
#include "gui/seams/Prompts.h"
#include "core/platform/SystemNames.h"
#include "app/Forms.h"
#include "app/TfrmMain.h"

namespace {
const QString kLocationQuestion = QStringLiteral(
    "The database location is not set.\r\nDo you want to set the location?\r\n\r\n"
    "Click [Yes] to set the location of an existing database\r\n"
    "Click [No] to create a new database\r\n"
    "Click [Cancel] to quit the application.");
}

void TfrmMain::FormActivate() {
  // Once Activated is set, start-up runs again only after something clears the flag, as
  // SelectDatabaseLocation does.
  if (Activated) return;
  withContext(QStringLiteral("TfrmMain.FormActivate>"), [this] {
    QString path = GetDBPath();
    bool usable = false;
    if (!path.isEmpty()) {
      path = GetDBPath();
      usable = QFileInfo::exists(path);
    }
    // An unset path and a path to a missing file both lead to the question.
    if (!usable) {
      switch (Prompts::show(MsgType::Confirmation, MsgButtons::YesNoCancel, kLocationQuestion)) {
        case MsgAnswer::Yes:
          SelectDatabaseLocation();
          break;
        case MsgAnswer::No:
          CreateNewDatabase();
          break;
        // Cancel, or any other answer, ends the program.
        default:
          QApplication::quit();
          break;
      }
      // Returns without setting Activated; SelectDatabaseLocation runs FormActivate itself once a
      // location has been chosen.
      return;
    }

    frmSplash->ShowVersion();
    frmSplash->show();
    frmSplash->raise();
    const QDateTime splashStart = Clock::now();

    // The failure is kept rather than thrown at once, so that on every path the splash is hidden
    // and the timer restarted.
    std::exception_ptr failure;
    try {
      // Stopped so that no refresh runs against the connection while it is being reopened.
      RefreshTimer.stop();
      Activated = true;  // from here on a failure does not make the next activation retry
      OpenDB();
      UserCount = GetUserCount();
      frmSplash->SetUserCount(UserCount);
      UpdateTitle();
      GetStates();
      // A user not yet in Users is registered through the dialog before LoadLocalUser reads the
      // row; if there is still no row afterwards, LoadLocalUser returns without changing the IDs.
      if (!UserExists(GetLogonName())) RegisterNewUser(GetLogonName());
      LoadLocalUser(GetLogonName());
      UpdateUserListFull();
      BuildGroupsMenu();
    } catch (...) {
      failure = std::current_exception();
    }

    if (QSystemTrayIcon::isSystemTrayAvailable()) TrayIcon->show();
    // The splash stays at least two whole seconds; the wait does not process messages.
    while (splashStart.secsTo(Clock::now()) < 2) Clock::sleepMs(500);
    frmSplash->hide();
    RefreshTimer.start();
    if (failure) std::rethrow_exception(failure);
  });
}

// Example: "  ab\0x " is cut at the NUL to "  ab", trimmed of code points up to 32 to "ab", and
// ASCII letters are upper-cased to "AB"; other letters are left as they are.
QString TfrmMain::GetLogonName() {
  QString name = SystemNames::userName();
  if (const qsizetype nul = name.indexOf(QChar(0)); nul >= 0) name.truncate(nul);
  qsizetype b = 0, e = name.size();
  while (b < e && name[b].unicode() <= 32) ++b;
  while (e > b && name[e - 1].unicode() <= 32) --e;
  name = name.mid(b, e - b);
  for (QChar& c : name)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
  LogonName = name;
  return name;
}

bool TfrmMain::UserExists(const QString& accountName) {
  // QuoteText doubles single quotes so the name stays inside the string literal; any nonzero count
  // means the account exists.
  return SelectSQL(QStringLiteral("Select * from Users where AccountName = '") + QuoteText(accountName) +
                       QStringLiteral("';"),
                   false) != 0;
}

void TfrmMain::RegisterNewUser(const QString& accountName) {
  frmStaffDetailUpdate->edtAccountName->setText(accountName);
  frmStaffDetailUpdate->AllowEdit = true;
  frmStaffDetailUpdate->NewUser = true;
  // FirstUser is set only when the Users table was empty, going by the UserCount that FormActivate
  // read.
  if (UserCount < 1) frmStaffDetailUpdate->FirstUser = true;
  // The splash stays on top of everything; it must not cover the registration.
  frmSplash->hide();
  Modal::exec(*frmStaffDetailUpdate);
}

void TfrmMain::LoadLocalUser(const QString& accountName) {
  // The row is read from GenQuery, so the field reads below must come before any other SelectSQL
  // reuses that query.
  if (SelectSQL(QStringLiteral("SELECT UserID,DisplayGroup,Administrator FROM Users WHERE AccountName = '") +
                    QuoteText(accountName) + QStringLiteral("';"),
                false) <= 0)
    return;
  LocalUserID = GenQuery.field(QStringLiteral("UserID")).asInteger();
  IsAdministrator = GenQuery.field(QStringLiteral("Administrator")).asBoolean();
  SelectedUserID = LocalUserID;
  DisplayGroup = GenQuery.field(QStringLiteral("DisplayGroup")).asInteger();
}
