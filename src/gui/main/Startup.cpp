#include "gui/main/Startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSystemTrayIcon>
#include <exception>

#include "core/Session.h"
#include "core/board/ForeignCode.h"
#include "core/data/DatabaseSchema.h"
#include "core/data/DbLocation.h"
#include "core/data/MovedDatabase.h"
#include "core/platform/AppError.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Clock.h"
#include "core/sql/SqlDatabase.h"
#include "gui/dialogs/DatabaseLocationDialog.h"
#include "gui/dialogs/SplashScreen.h"
#include "gui/dialogs/StaffDetailsDialog.h"
#include "gui/main/BoardRefresher.h"
#include "gui/main/GroupsMenu.h"
#include "gui/main/NewDatabaseCommand.h"
#include "gui/seams/Modal.h"
#include "gui/seams/Prompts.h"

Startup::Startup(Session& session, Windows windows, BoardRefresher& refresher,
                 GroupsMenu& groupsMenu, NewDatabaseCommand& newDatabase, QSystemTrayIcon& tray,
                 BoardHooks board)
    : m_session(session),
      m_windows(windows),
      m_refresher(refresher),
      m_groupsMenu(groupsMenu),
      m_newDatabase(newDatabase),
      m_tray(tray),
      m_board(std::move(board)) {
  // Made on first use: it opens showing the database in use.
  m_windows.dbFile.whenMade(
      [this](DatabaseLocationDialog& d) { d.setFileName(m_session.db().location()); });
}

void Startup::FormActivate() {
  if (m_activated) return;
  withContext(QStringLiteral("TfrmMain.FormActivate>"), [this] {
    QString path = GetDBPath();
    const bool usable = !path.isEmpty() && LocationExists(path);
    if (!usable) {
      tellAboutConfigFile();
      // Enter chooses an existing file: nothing is created, nothing ends.
      switch (Prompts::ask(
          MsgButtons::YesNoCancel, MsgAnswer::Yes,
          //: The words in brackets are the buttons' words below it: keep them alike
          tr("The database location is not set.\r\nDo you want to set the location?\r\n\r\n"
             "Click [Open Existing\u2026] to set the location of an existing database\r\n"
             "Click [Create New\u2026] to create a new database\r\n"
             "Click [Quit] to quit the application."),
          {tr("&Open Existing\u2026"), tr("&Create New\u2026"), tr("&Quit")})) {
        case MsgAnswer::Yes:
          SelectDatabaseLocation();
          break;
        case MsgAnswer::No:
          m_newDatabase.CreateNewDatabase();
          break;
        default:
          m_board.quit();
          break;
      }
      return;
    }

    SplashScreen& splash = m_windows.splash;
    splash.ShowVersion();
    splash.show();
    splash.raise();
    const QDateTime splashStart = Clock::now();

    std::exception_ptr failure;
    QString codeWarning;
    try {
      m_refresher.timer().stop();
      m_activated = true;  // from here on a failure does not make the next activation retry
      OpenDB();
      connectBoard(codeWarning);
    } catch (...) {
      failure = std::current_exception();
      m_incomplete = isUnreachable(failure);
    }

    if (QSystemTrayIcon::isSystemTrayAvailable()) m_tray.show();
    // The splash stays at least two whole seconds; the wait does not process messages.
    while (splashStart.secsTo(Clock::now()) < 2) Clock::sleepMs(500);
    splash.hide();
    // After the splash, which stays on top: the prompt must not hide behind it.
    std::exception_ptr checkFailure;
    if (!failure) {
      try {
        m_board.checkMessages();
      } catch (...) {
        checkFailure = std::current_exception();
      }
    }
    if (!codeWarning.isEmpty()) Prompts::show(MsgType::Warning, MsgButtons::Ok, codeWarning);
    if (!failure && !m_session.movedTo().isEmpty() && offerMovedLocation()) return;
    if (m_session.isReadOnly() && m_session.movedTo().isEmpty())
      Prompts::show(
          MsgType::Warning, MsgButtons::Ok,
          tr("The database file %1 can be read but not written here, so this board is "
             "read-only: statuses cannot be set. Ask for write access to the file and its folder.")
              .arg(m_session.db().location()));
    // A server that cannot be reached: another location may serve.
    if (failure && offerAnotherLocation(failure)) return;
    // The failure is told before the timer runs, and its next try waits a whole period.
    if (failure) {
      m_session.setLastRefreshTime(Clock::now());
      reportStartupFailure(failure, false);
    }
    // The board itself is up to date; a check that keeps failing after the timed
    // refreshes is not told again.
    if (checkFailure) reportStartupFailure(checkFailure, true);
    m_board.connected();
    m_refresher.timer().start();
  });
}

void Startup::connectBoard(QString& codeWarning) {
  // A server's tables are checked first (and may be made): none is missing past that.
  const bool inPlace = m_session.db().engine().capabilities().tablesMadeInPlace;
  if (inPlace) checkTables();
  m_session.setReadOnly(!m_session.db().engine().canWrite());
  m_session.setUserCount(m_session.staff().userCount());
  // A file the office moved away from is never written: no registration either.
  m_session.setMovedTo(MovedTo(m_session.db()));
  m_windows.splash.SetUserCount(m_session.userCount());
  // Before anything reads a table that a view may stand in for.
  const QStringList code = ForeignCode(m_session.db());
  codeWarning = m_refresher.foreignCodeWarningOnce(m_session.db().openFile(), code);
  // A table the program needs that a file lacks is said once, plainly; what needs it is not
  // tried (a server with tables missing was refused above). Only the missing tables are
  // named: a file may lack a column too.
  const SchemaCheck schema =
      inPlace ? SchemaCheck{SchemaState::Complete, {}, {}} : CheckSchema(m_session.db());
  m_session.setMissingTables(schema.missingTables);
  // Columns missing, or a view in a table's place, are told as the statements meet them.
  if (!schema.missingTables.isEmpty() && code.isEmpty())
    codeWarning += (codeWarning.isEmpty() ? QString() : QStringLiteral("\r\n\r\n")) +
                   //: %1 names the database, as "the shared file /srv/board.db"; %2 says
                   //: what is missing, as "tables missing: Messages".
                   tr("Part of Pellora's tables is missing from %1 (%2). What needs them does "
                      "not work on this board: ask whoever keeps the database to restore them.")
                       .arg(m_session.db().describe(), schema.detail);
  m_board.updateTitle();
  m_session.loadStates();
  const QString logon = m_session.readLogonName();
  if (!m_session.isReadOnly() && !m_session.staff().userExists(logon)) RegisterNewUser(logon);
  m_session.loadLocalUser(m_session.readLogonName());
  m_refresher.UpdateUserListFull();
  m_groupsMenu.BuildGroupsMenu();
  // Status changes an earlier run could not send, each checked before it goes: once the
  // catalogue and the local user are known, so a change not sent can be told by name.
  // Never into a file the office moved away from.
  if (m_session.movedTo().isEmpty())
    m_session.writeQueue().resumeKept(m_session.db().location(), m_session.localUserId(),
                                      m_session.isAdministrator());
  // Said once: what could not be read is not sent, and the user may remember it.
  if (const QString damaged = m_session.writeQueue().damagedOutbox();
      !damaged.isEmpty() && !m_toldDamagedOutbox) {
    m_toldDamagedOutbox = true;
    codeWarning += (codeWarning.isEmpty() ? QString() : QStringLiteral("\r\n\r\n")) +
                   tr("Status changes kept on this computer could not be read and were not "
                      "sent: the file was damaged. It is kept as %1.")
                       .arg(QDir::toNativeSeparators(damaged));
  }
}

bool Startup::isUnreachable(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const AppError& e) {
    return e.kind() == FailureKind::Unreachable;
  } catch (const std::exception&) {
    return false;
  }
}

void Startup::completeAfterOutage() {
  if (!m_incomplete || !m_activated) return;
  m_incomplete = false;
  std::exception_ptr failure;
  QString codeWarning;
  try {
    connectBoard(codeWarning);
  } catch (...) {
    failure = std::current_exception();
    m_incomplete = isUnreachable(failure);
  }
  if (!codeWarning.isEmpty()) Prompts::show(MsgType::Warning, MsgButtons::Ok, codeWarning);
  if (failure) {
    reportStartupFailure(failure, false);
    return;
  }
  m_board.connected();
  try {
    m_board.checkMessages();
  } catch (...) {
    reportStartupFailure(std::current_exception(), true);
  }
}

void Startup::reportStartupFailure(std::exception_ptr failure, bool inMessageCheck) {
  const QString context = QStringLiteral("TfrmMain.FormActivate>");
  const auto report = [&](const AppError& e) {
    if (inMessageCheck)
      m_refresher.reportStepFailure(QStringLiteral("TfrmMain"), e);
    else
      m_refresher.reportFailure(QStringLiteral("TfrmMain"), e);
  };
  try {
    std::rethrow_exception(failure);
  } catch (AppError& e) {
    e.prefix(context);
    report(e);
  } catch (const std::exception& e) {
    report(AppError(context + QString::fromLocal8Bit(e.what())));
  }
}

void Startup::tellAboutConfigFile() {
  // config.txt wins over the user's own setting; when its path is gone, say so, or the
  // question below would seem to come from nowhere.
  QFile config(AppPaths::appFile(QStringLiteral("config.txt")));
  if (!config.open(QIODevice::ReadOnly)) return;
  const QString named = ConfigFileDBPath(config.readAll());
  if (named.trimmed().isEmpty() || LocationExists(named)) return;
  Prompts::show(MsgType::Warning, MsgButtons::Ok,
                tr("The configuration file %1 names the database %2, which was not found.")
                    .arg(config.fileName(), named));
}

void Startup::reconnect() {
  m_activated = false;
  FormActivate();
}

void Startup::SelectDatabaseLocation() {
  if (Modal::exec(*m_windows.dbFile) != QDialog::Accepted) return;
  const QString path = m_windows.dbFile->fileName();
  if (!LocationExists(path))
    Prompts::show(MsgType::Warning, MsgButtons::Ok,
                  tr("The database file %1 was not found.").arg(path));
  SetDBPath(path);
  reconnect();
}

void Startup::OpenDB() {
  withContext(QStringLiteral("TfrmMain.OpenDB>"), [this] {
    m_session.db().close();
    m_session.db().setLocation(GetDBPath());
    if (DatabaseLocationDialog* d = m_windows.dbFile.ifMade())
      d->setFileName(m_session.db().location());
  });
}

void Startup::RegisterNewUser(const QString& accountName) {
  m_windows.staffDetails->prepareRegistration(accountName, m_session.userCount() < 1);
  // The splash stays on top of everything; it must not cover the registration.
  m_windows.splash.hide();
  Modal::exec(*m_windows.staffDetails);
}

void Startup::checkTables() {
  SqlDatabase& db = m_session.db();
  SchemaCheck check = CheckSchema(db);
  if (check.state == SchemaState::Empty &&
      Prompts::show(MsgType::Confirmation, MsgButtons::YesNo,
                    tr("The database on %1 holds no Pellora tables yet. Create them now? The "
                       "first person to register becomes its administrator.")
                        .arg(db.describe())) == MsgAnswer::Yes) {
    CreateServerSchema(db);
    check = CheckSchema(db);
  }
  if (check.state != SchemaState::Complete) throw AppError(SchemaRefusal(db, check));
  UpgradeSchema(db);
}

void Startup::learnedOfMove() {
  if (!m_activated || m_session.movedTo().isEmpty()) return;
  m_board.connected();  // the commands follow: the board is read-only now
  offerMovedLocation();
}

bool Startup::offerMovedLocation() {
  const QString to = m_session.movedTo();
  const QString from = m_session.db().location();
  if (Prompts::show(MsgType::Confirmation, MsgButtons::YesNo, MsgAnswer::No,
                    tr("The office's board has moved to %1.\r\nThe file %2 shows the board as "
                       "it was when it moved and is no longer written.\r\n\r\nSwitch to the "
                       "new location now?")
                        .arg(to, m_session.db().location())) != MsgAnswer::Yes)
    return false;
  // The user's own answer, kept even where config.txt names the old file for everyone.
  FollowMove(from, to);
  if (GetDBPath() != to) {
    // config.txt beside the program names the old file for everyone, and wins.
    Prompts::show(MsgType::Warning, MsgButtons::Ok,
                  //: FileDB= is the name of a setting in config.txt: it stays as it is
                  tr("This computer's config.txt (%1) still names the old file. Ask whoever "
                     "keeps it to change it to FileDB=%2")
                      .arg(AppPaths::appFile(QStringLiteral("config.txt")), to));
    return false;
  }
  // What was clicked while the board still showed the old file goes to the new location.
  m_session.writeQueue().relocate(from, to);
  m_board.connected();
  m_refresher.timer().start();
  reconnect();
  return true;
}

bool Startup::offerAnotherLocation(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const AppError& e) {
    if (e.kind() != FailureKind::Unreachable) return false;
    if (Prompts::show(
            MsgType::Error, MsgButtons::YesNo,
            tr("%1\r\n\r\nDo you want to choose another database location?").arg(e.origin())) !=
        MsgAnswer::Yes)
      return false;
  } catch (...) {
    return false;
  }
  m_board.connected();
  m_refresher.timer().start();
  SelectDatabaseLocation();
  return true;
}
