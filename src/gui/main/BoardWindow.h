#pragma once

#include <QMainWindow>
#include <memory>

#include "core/Session.h"
#include "core/platform/AppError.h"
#include "gui/dialogs/ImportDialog.h"
#include "gui/dialogs/SplashScreen.h"
#include "gui/main/BoardRefresher.h"
#include "gui/main/DesktopLinks.h"
#include "gui/main/ErrorReporter.h"
#include "gui/main/GroupsMenu.h"
#include "gui/main/LocalUserPanel.h"
#include "gui/main/NewDatabaseCommand.h"
#include "gui/main/StaffCommands.h"
#include "gui/main/Startup.h"
#include "gui/main/StatusCommands.h"
#include "gui/main/TrayControl.h"
#include "gui/main/UserMenu.h"
#include "gui/main/WatchCommands.h"
#include "gui/messaging/MessageCommands.h"
#include "gui/seams/Modal.h"
#include "gui/widgets/Lazy.h"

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
class DatabaseLocationDialog;
class GroupMembershipDialog;
class SplashScreen;
class StaffDetailsDialog;
class StatusDialog;
class MessageDialog;
class MessageManager;
class SearchDialog;
class ImportDialog;
class RollCallWindow;
class UserMenu;
class TrayControl;
class MessageCommands;
class StaffCommands;
class StatusCommands;
struct StateImages;

// The presence board: a shell that composes the toolbar of states, the local user's
// panel, the staff list, the status bar, the menus and the refresher, and routes the
// commands to the objects that do the work.
class BoardWindow : public QMainWindow {
  Q_OBJECT
  // Failures are logged under the name the error log has always stored.
  Q_CLASSINFO("ErrorLogName", "TfrmMain")

 public:
  // The windows the board opens; all but the splash are made when first opened.
  struct Dialogs {
    SplashScreen& splash;
    Lazy<DatabaseLocationDialog>& dbFile;
    Lazy<StaffDetailsDialog>& staffDetails;
    Lazy<GroupMembershipDialog>& selectGroups;
    Lazy<StatusDialog>& status;
    Lazy<MessageDialog>& messageWindow;
    Lazy<MessageManager>& messages;
    Lazy<SearchDialog>& search;
    Lazy<ImportDialog>& importData;
    Lazy<RollCallWindow>& rollCall;
  };
  BoardWindow(Session& session, const StateImages& images, Dialogs dialogs);
  ~BoardWindow() override;

  Session& session() { return m_session; }
  const QString& versionText() const { return m_versionText; }
  QTimer& refreshTimer() { return m_refresher->timer(); }
  // Whether the board hears the database's pushes now.
  bool isListening() const;
  bool isActivated() const { return m_startup->isActivated(); }
  // The first showing of the window connects it (the activation event); a start-up
  // that is running ignores the activations its own dialogs cause.
  void activateBoard();

  // Life of the window.
  void FormActivate() { m_startup->FormActivate(); }
  void Close1Click();
  void Close2Click() { Close1Click(); }
  void RegisterNewUser(const QString& accountName) { m_startup->RegisterNewUser(accountName); }
  void LoadLocalUser(const QString& accountName) { m_session.loadLocalUser(accountName); }

  // Database location and a new database.
  void SelectDatabaseLocation() { m_startup->SelectDatabaseLocation(); }
  void OpenDB() { m_startup->OpenDB(); }
  void DatabaseLocation1Click() { SelectDatabaseLocation(); }
  void menCreateConfiurationFileClick() { NewDatabaseCommand::CreateConfigurationFile(); }
  void CreateNewDatabase() { m_newDatabase->CreateNewDatabase(); }
  void menCreateNewDBClick() { CreateNewDatabase(); }

  // Title, About and the error handler.
  void UpdateTitle() { setWindowTitle(tr("Pellora  : %1").arg(m_versionText)); }
  void About1Click() { m_dialogs.splash.ShowAbout(m_session.db().describe()); }
  void Help2Click() { DesktopLinks::Help2Click(); }
  void Support1Click() { DesktopLinks::Support1Click(windowTitle(), m_versionText); }
  void QuarrowSoftwareWebsite1Click() { DesktopLinks::QuarrowSoftwareWebsite1Click(); }
  // A database that cannot be reached is no fault to put in a box: the board says so in
  // its status bar and catches up by itself once it is back.
  void AppException(const QString& senderType, const AppError& e) {
    if (e.kind() == FailureKind::Unreachable)
      m_refresher->showUnreachable(e);
    else
      m_errors->report(senderType, e);
  }
  // A marker that support looks for in the shared error log: not translated.
  [[noreturn]] void Exception1Click() { throw AppError(QStringLiteral("QS Test Exception")); }

  // The state catalogue.
  void GetStates() { m_session.loadStates(); }
  const TState& GetStateInfoAsTState(int stateId) { return m_session.states().get(stateId); }
  void GetStateText(int stateId, int& imageIndex, QString& text) {
    const StateText s = m_session.states().text(stateId);
    imageIndex = s.imageIndex;
    text = s.text;
  }

  // The staff list, the journal and the refresh.
  quint32 GetDelta() { return m_session.journal().newestId(); }
  void SetDelta(int userId, int stateId, const QString& note) {
    m_session.writer().appendJournal(userId, stateId, note);
  }
  void UpdateUserListFull() { m_refresher->UpdateUserListFull(); }
  void UpdateUserListDelta() { m_refresher->UpdateUserListDelta(); }
  void RefreshUserList() { m_refresher->RefreshUserList(); }
  void RefreshTimerTimer() { m_refresher->RefreshTimerTimer(); }
  void Refresh1Click();
  void UpdateStatusBar() { m_refresher->UpdateStatusBar(); }
  void UserListSelectItem(int userId) {
    if (userId) m_session.selectUser(userId);
  }
  void UserListDblClick();
  void UserListKeyPress(int key) {
    if (key == 13) UserListDblClick();
  }

  // Groups.
  void BuildGroupsMenu() { m_groupsMenu->BuildGroupsMenu(); }
  void menGroupClick(QAction* entry);
  void SaveDisplayGroup() { m_groupsMenu->SaveDisplayGroup(); }
  void SelectGroupsClick();

  // The user menu, administration and search.
  void BuildAdminMenu() {
    m_userMenu->BuildAdminMenu(m_session.states(), m_session.isAdministrator());
  }
  void ChangeDetails() { m_staffCommands->ChangeDetails(); }
  void DeleteUser() {
    if (m_staffCommands->DeleteUser()) UpdateUserListFull();
  }
  void SendEmailToReceiver() { m_staffCommands->SendEmailToReceiver(); }
  QString GetUserEmail(int userId) { return m_staffCommands->GetUserEmail(userId); }
  void btnFindClick() {
    if (m_staffCommands->Find(m_localUser->searchText())) RefreshUserList();
  }
  void Import1Click() { Modal::exec(*m_dialogs.importData); }
  // Everyone who is in, to tick off when the building is cleared.
  void RollCallClick();
  // "Import Data" is offered to administrators when the program runs with --admin-tools.
  void setAdminToolsEnabled(bool on) { m_statusCommands->setAdminToolsEnabled(on); }
  QMenu* userMenu() const { return m_userMenu; }
  // Watching a colleague: the notice that they are back goes through one function; a test
  // may put its own.
  void setBackNotifier(WatchCommands::BackNotifier notify) {
    m_watch->setBackNotifier(std::move(notify));
  }
  void watchClicked(int userId, bool on) { m_watch->watchClicked(userId, on); }
  // A notice was clicked: the board comes up with the colleague's line selected.
  void showColleague(int userId) { m_watch->showColleague(userId); }

  // Tray and window visibility.
  void TrayIconDblClick() { m_trayControl->TrayIconDblClick(); }
  void TrayMenuPopup() { m_trayControl->TrayMenuPopup(); }
  void menChangeStatusClick();
  // Shows the board in front, also from minimised or hidden (a second copy asked).
  void bringForward() { m_trayControl->bringForward(); }
  QMenu* trayMenu() const { return m_trayControl->menu(); }

  // Messages.
  void CheckMessages() { m_messageCommands->CheckMessages(); }
  void NewMessage1Click() { m_messageCommands->NewMessage1Click(); }
  void Home1Click() { m_messageCommands->Home1Click(); }
  void SendToReceiver() { m_messageCommands->SendToReceiver(); }

  // Status commands.
  void UpdateStatus(int userId, int stateId) { m_statusCommands->UpdateStatus(userId, stateId); }
  void StatusChangeClick(QObject* sender) { m_statusCommands->StatusChangeClick(sender); }
  void StatusMenuClick(QObject* sender) { m_statusCommands->StatusMenuClick(sender); }
  // A status change of this window's has landed and the board does not show it yet.
  bool hasLandedChangeToShow() const { return m_statusCommands->hasLandedChangeToShow(); }
  // Timed reads that have read the database, whether the board has their answer yet or not.
  int backgroundReadsDone() const;
  // How long Close waits for status changes on their way before it asks.
  void setQuitWaitMs(int ms) { m_statusCommands->setQuitWaitMs(ms); }

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void createBoard();
  void createUserMenu();
  void createMenus();
  void createTray();
  // The user of the line selected on the board, or the local user when none is.
  int boardUserId() const;
  void updateStatusCommands() { m_statusCommands->updateStatusCommands(); }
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
  StatusCommands* m_statusCommands = nullptr;
  std::unique_ptr<ErrorReporter> m_errors;
  std::unique_ptr<NewDatabaseCommand> m_newDatabase;
  std::unique_ptr<Startup> m_startup;
  std::unique_ptr<MessageCommands> m_messageCommands;
  std::unique_ptr<StaffCommands> m_staffCommands;
  std::unique_ptr<WatchCommands> m_watch;
  bool m_closeHides = true;
  bool m_inActivate = false;
  bool m_quitting = false;  // the program ends once the status changes on their way landed
};
