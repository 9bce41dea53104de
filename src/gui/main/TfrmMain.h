#pragma once

#include <QMainWindow>
#include <memory>

class AppError;
class BoardModel;
class BoardRefresher;
class BoardStatusBar;
class ErrorReporter;
class GroupsMenu;
class LocalUserPanel;
class NewDatabaseCommand;
class QAction;
class QMenu;
class QTimer;
class QUrl;
class Session;
class StaffListView;
class Startup;
class StatusToolBar;
class TState;
class TfrmDBFile;
class TfrmSelectGroups;
class TfrmSplash;
class TfrmStaffDetailUpdate;
class TfrmStatus;
class TfrmMessagefrm;
class TfrmMessages;
class TfrmSearch;
class TfrmImportData;
class UserMenu;
class TrayControl;
class MessageCommands;
class StaffCommands;
struct StateImages;

// The presence board: a shell that composes the toolbar of states, the local user's
// panel, the staff list, the status bar, the menus and the refresher, and routes the
// commands to the objects that do the work.
class TfrmMain : public QMainWindow {
  Q_OBJECT

 public:
  // The windows the board opens.
  struct Dialogs {
    TfrmSplash& splash;
    TfrmDBFile& dbFile;
    TfrmStaffDetailUpdate& staffDetails;
    TfrmSelectGroups& selectGroups;
    TfrmStatus& status;
    TfrmMessagefrm& messageWindow;
    TfrmMessages& messages;
    TfrmSearch& search;
    TfrmImportData& importData;
  };
  TfrmMain(Session& session, const StateImages& images, Dialogs dialogs);
  ~TfrmMain() override;

  Session& session() { return m_session; }
  const QString& versionText() const { return m_versionText; }
  QTimer& refreshTimer();
  bool isActivated() const;
  // The first showing of the window connects it (the activation event); a start-up
  // that is running ignores the activations its own dialogs cause.
  void activateBoard();

  // Life of the window.
  void FormActivate();
  void Close1Click();
  void Close2Click();
  void RegisterNewUser(const QString& accountName);
  void LoadLocalUser(const QString& accountName);

  // Database location and a new database.
  void SelectDatabaseLocation();
  void OpenDB();
  void DatabaseLocation1Click();
  void menCreateConfiurationFileClick();
  void CreateNewDatabase();
  void menCreateNewDBClick();

  // Title, About and the error handler.
  void UpdateTitle();
  void About1Click();
  void Help2Click();
  void Support1Click();
  void QuarrowSoftwareWebsite1Click();
  void AppException(const QString& senderType, const AppError& e);
  void Exception1Click();

  // The state catalogue.
  void GetStates();
  const TState& GetStateInfoAsTState(int stateId);
  void GetStateText(int stateId, int& imageIndex, QString& text);

  // The staff list, the journal and the refresh.
  quint32 GetDelta();
  void SetDelta(int userId, int stateId, const QString& note);
  void UpdateUserListFull();
  void UpdateUserListDelta();
  void RefreshUserList();
  void RefreshTimerTimer();
  void Refresh1Click();
  void UpdateStatusBar();
  void UserListSelectItem(int userId);
  void UserListDblClick();
  void UserListKeyPress(int key);

  // Groups.
  void BuildGroupsMenu();
  void menGroupClick(QAction* entry);
  void SaveDisplayGroup();
  void SelectGroupsClick();

  // The user menu, administration and search.
  void BuildAdminMenu();
  void ChangeDetails();
  void DeleteUser();
  void SendEmailToReceiver();
  QString GetUserEmail(int userId);
  void btnFindClick();
  void Import1Click();
  // "Import Data" is offered to administrators when the program runs with --admin-tools.
  void setAdminToolsEnabled(bool on);
  QMenu* userMenu() const;

  // Tray and window visibility.
  void TrayIconDblClick();
  void TrayMenuPopup();
  void menChangeStatusClick();
  // Shows the board in front, also from minimised or hidden (a second copy asked).
  void bringForward();
  QMenu* trayMenu() const;

  // Messages.
  void CheckMessages();
  void NewMessage1Click();
  void Home1Click();
  void SendToReceiver();

  // Status commands.
  void UpdateStatus(int userId, int stateId);
  void StatusChangeClick(QObject* sender);
  void StatusMenuClick(QObject* sender);
  // A status change of this window's has landed and the board does not show it yet.
  bool hasLandedChangeToShow() const { return m_changeToShow; }

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void createUserMenu();
  // The user of the line selected on the board, or the local user when none is.
  int boardUserId() const;
  void createTray();
  void showWaitsForTheFile();
  // Brings the board up to date after a status change of this window's has landed.
  void showLandedChange();
  // The status commands are offered only to a registered user who can write the file,
  // and not while a change waits for the file; the tooltips say why not.
  void updateStatusCommands();
  void createMenus();
  void createBoard();
  void FormCreate();
  void FormDestroy();

  Session& m_session;
  const StateImages& m_images;
  Dialogs m_dialogs;
  QString m_versionText;

  StatusToolBar* m_toolBar = nullptr;
  LocalUserPanel* m_localUser = nullptr;
  BoardModel* m_model = nullptr;
  StaffListView* m_staffList = nullptr;
  BoardStatusBar* m_statusBar = nullptr;
  GroupsMenu* m_groupsMenu = nullptr;
  UserMenu* m_userMenu = nullptr;
  TrayControl* m_trayControl = nullptr;
  BoardRefresher* m_refresher = nullptr;
  std::unique_ptr<ErrorReporter> m_errors;
  std::unique_ptr<NewDatabaseCommand> m_newDatabase;
  std::unique_ptr<Startup> m_startup;
  std::unique_ptr<MessageCommands> m_messageCommands;
  std::unique_ptr<StaffCommands> m_staffCommands;

  bool m_closeHides = true;
  bool m_inActivate = false;
  bool m_waiting = false;      // a statement of the window's waits for another client's lock
  bool m_changeWaits = false;  // a status change waits for the file on the writer's thread
  bool m_changeToShow = false;
  bool m_adminTools = false;
};
