#pragma once

#include <QDateTime>
#include <QMultiHash>
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <memory>
#include <vector>

#include "gui/main/ImageList.h"
#include "core/board/TState.h"
#include "core/data/QEncryption.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlQuery.h"

class AppError;
class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QSystemTrayIcon;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The presence board: owns the connection, the shared queries, the state catalogue, the
// local user's identity and the refresh timer. Its logic is split by concern over
// several files (start-up, query helpers, location, new database, error handler, title,
// and the board's states, list, journal, groups menu and status commands).
class TfrmMain : public QMainWindow {
  Q_OBJECT

 public:
  TfrmMain();
  ~TfrmMain() override;

  // Life of the window.
  void FormCreate();
  void FormActivate();
  void FormDestroy();
  void Close1Click();
  void Close2Click();
  QString GetLogonName();
  bool UserExists(const QString& accountName);
  void RegisterNewUser(const QString& accountName);
  void LoadLocalUser(const QString& accountName);

  // Query helpers.
  int SelectSQL(const QString& sql, bool live);
  void OpenQuery(SqlQuery& query);
  static QString QuoteText(const QString& text);
  int GetUserCount();

  // Database location.
  void SelectDatabaseLocation();
  void OpenDB();
  void DatabaseLocation1Click();
  void menCreateConfiurationFileClick();

  // New database.
  void CreateNewDatabase();
  void menCreateNewDBClick();

  // Title and About.
  void UpdateTitle();
  void About1Click();

  // Error handler.
  void AppException(const QString& senderType, const AppError& e);
  QString QGetComputerName();
  void Exception1Click();

  // State catalogue and toolbar.
  void GetStates();
  void ClearStates();
  TState* GetStateInfoAsTState(int stateId);
  void GetStateText(int stateId, int& imageIndex, QString& text);
  void BuildButtons();

  // Staff list and status bar.
  QString GroupFilterSQL() const;
  quint32 GetDelta();
  void UpdateUserListFull();
  void UpdateStatusBar();
  void GetUserState(int userId, int& imageIndex, QString& text);
  QString GetUserFullName(int userId);
  void UserListSelectItem(QTreeWidgetItem* item, bool selected);
  void UserListDblClick();
  void UserListKeyPress(int key);

  // Journal and refresh.
  void SetDelta(int userId, int stateId, const QString& note);
  void UpdateUserListDelta();
  void RefreshUserList();
  void RefreshTimerTimer();
  void Refresh1Click();

  // Groups menu.
  void BuildGroupsMenu();
  void menGroupClick(QAction* entry);
  void SaveDisplayGroup();
  void SelectGroupsClick();

  // Status commands.
  void UpdateStatus(int userId, int stateId);
  void StatusChangeClick(QObject* sender);
  void StatusMenuClick(QObject* sender);

  // Fields (read by the dialogs and the tests).
  bool Activated = false;
  int UserCount = 0;
  int LocalUserID = 0;
  int SelectedUserID = 0;
  bool IsAdministrator = false;
  int DisplayGroup = 0;
  QString LogonName;
  QString VersionText;
  qint32 LastDeltaID = 0;
  QDateTime LastRefreshTime;
  bool Refreshing = false;
  std::vector<std::unique_ptr<TState>> StateList;  // catalogue order; owns its entries
  std::unique_ptr<TQEncryptor> Encryptor;

  // Components.
  SqlDatabase DB;
  SqlQuery GenQuery{DB};
  SqlQuery DisplayQuery{DB};
  SqlQuery IncUpdateQuery{DB};
  SqlQuery ErrorQuery{DB};
  SqlDatabase DBCreateDB;
  SqlQuery QueryCreateDB{DBCreateDB};
  QTimer RefreshTimer;
  QSystemTrayIcon* TrayIcon = nullptr;
  StateImageLists Images;

  QToolBar* ToolBar = nullptr;
  std::array<QToolButton*, 14> ToolButtons{};
  std::array<QAction*, 14> ToolButtonActions{};  // show and hide the buttons
  QFrame* Panel1 = nullptr;
  QFrame* Shape1 = nullptr;
  QLabel* Image = nullptr;
  QLabel* lbLocalName = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* lbLocalStatus = nullptr;
  QTreeWidget* UserList = nullptr;
  std::array<QLabel*, 5> StatusPanels{};

  QMenu* menFile = nullptr;
  QMenu* menSettings = nullptr;
  QAction* DatabaseLocation1 = nullptr;
  QAction* Import1 = nullptr;
  QAction* menCreateNewDB = nullptr;
  QAction* Exception1 = nullptr;
  QAction* menCreateConfiurationFile = nullptr;
  QAction* Close2 = nullptr;
  QMenu* menView = nullptr;
  QAction* Refresh1 = nullptr;
  QMenu* menGroups = nullptr;
  QActionGroup* GroupEntries = nullptr;
  QMenu* menHelp = nullptr;
  QAction* About1 = nullptr;

  // The first showing of the window connects it (the activation event); a start-up
  // that is running ignores the activations its own dialogs cause.
  void activateBoard();

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void buildMenus();
  void buildBoard();
  // The lines of each user, so a journal pass costs the same however long the board is.
  // Rebuilt with the list; a pass during a rebuild falls back to a walk of the list.
  QList<QTreeWidgetItem*> linesOf(int userId) const;
  void indexLines();
  QMultiHash<int, QTreeWidgetItem*> linesByUser_;
  bool closeHides_ = true;
  bool inActivate_ = false;
};
