#pragma once

#include <QCoreApplication>
#include <QString>
#include <exception>
#include <functional>

#include "gui/widgets/Lazy.h"

class BoardRefresher;
class GroupsMenu;
class NewDatabaseCommand;
class QSystemTrayIcon;
class Session;
class DatabaseLocationDialog;
class SplashScreen;
class StaffDetailsDialog;

// Connecting the board to the shared file: the location question when there is none,
// the splash, the catalogue, the registration of a new account, the local user, the
// list and the Groups menu, then the refresh timer.
class Startup {
  Q_DECLARE_TR_FUNCTIONS(Startup)

 public:
  struct Windows {
    SplashScreen& splash;
    Lazy<DatabaseLocationDialog>& dbFile;
    Lazy<StaffDetailsDialog>& staffDetails;
  };
  // What the board does for the start-up: its caption, its commands once connected, and
  // ending the program.
  struct BoardHooks {
    std::function<void()> updateTitle;
    std::function<void()> connected;
    std::function<void()> quit;
    std::function<void()> checkMessages;
  };
  Startup(Session& session, Windows windows, BoardRefresher& refresher, GroupsMenu& groupsMenu,
          NewDatabaseCommand& newDatabase, QSystemTrayIcon& tray, BoardHooks board);

  void FormActivate();
  // Connects again from the start, as after a new location.
  void reconnect();
  bool isActivated() const { return m_activated; }
  void SelectDatabaseLocation();
  void OpenDB();
  void RegisterNewUser(const QString& accountName);
  // The database could not be reached at the start and now can: the start-up's steps that
  // did not run (the catalogue, the registration, the local user, the board) run now.
  void completeAfterOutage();
  // A running board found that the office moved its database: says so as the start-up
  // does and offers to switch.
  void learnedOfMove();

 private:
  // A failure of the new-message check goes by the rule of the check after a refresh.
  void reportStartupFailure(std::exception_ptr failure, bool inMessageCheck);
  void tellAboutConfigFile();
  // The steps of the start-up that read the database, once its location is open.
  void connectBoard(QString& codeWarning);
  static bool isUnreachable(std::exception_ptr failure);
  // A server location must hold the program's tables; an empty one may be given them.
  void checkTables();
  // Asks whether to choose another location when the database could not be reached; true
  // when the user chose one.
  bool offerAnotherLocation(std::exception_ptr failure);
  Session& m_session;
  Windows m_windows;
  BoardRefresher& m_refresher;
  GroupsMenu& m_groupsMenu;
  NewDatabaseCommand& m_newDatabase;
  QSystemTrayIcon& m_tray;
  BoardHooks m_board;
  // The file was moved to a server: offers to switch there; true when it did.
  bool offerMovedLocation();
  bool m_activated = false;
  bool m_incomplete = false;  // the database could not be reached at the start
  bool m_toldDamagedOutbox = false;
};
