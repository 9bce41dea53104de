/*
 * Builds the board window: the state toolbar, the local user's panel, the staff list and the
 * status bar. It also makes the helpers for refreshing, groups, the tray, errors, staff and
 * message commands, new databases and the start-up, and most of its handlers hand straight over to
 * these. Commands about a colleague first store a user in the session with selectUser, and the
 * handlers then read that selected user. Connecting is held back until the first window
 * activation. A close only hides the board unless a Close command cleared m_closeHides first.
 * Status changes queued for the writer are shown once they land, and never while a lock wait or a
 * refresh is under way.
 */
#include "gui/main/TfrmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Session.h"
#include "core/board/BoardModel.h"
#include "core/data/DbLocation.h"
#include "core/data/LinkSettings.h"
#include "core/platform/AppError.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Clock.h"
#include "core/platform/FileVersion.h"
#include "core/platform/MailtoLink.h"
#include "core/platform/SharedFilePermissions.h"
#include "gui/dialogs/TfrmImportData.h"
#include "gui/dialogs/TfrmSearch.h"
#include "gui/dialogs/TfrmSelectGroups.h"
#include "gui/dialogs/TfrmSplash.h"
#include "gui/dialogs/TfrmStaffDetailUpdate.h"
#include "gui/dialogs/TfrmStatus.h"
#include "gui/main/BoardLayout.h"
#include "gui/main/BoardMenuBar.h"
#include "gui/main/BoardRefresher.h"
#include "gui/main/BoardStatusBar.h"
#include "gui/main/DesktopLinks.h"
#include "gui/main/ErrorReporter.h"
#include "gui/main/GroupsMenu.h"
#include "gui/main/LocalUserPanel.h"
#include "gui/main/NewDatabaseCommand.h"
#include "gui/main/StaffCommands.h"
#include "gui/main/Startup.h"
#include "gui/main/StatusToolBar.h"
#include "gui/main/TrayControl.h"
#include "gui/main/UserMenu.h"
#include "gui/messaging/MessageCommands.h"
#include "gui/seams/Failures.h"
#include "gui/seams/Launcher.h"
#include "gui/seams/Modal.h"
#include "gui/seams/Prompts.h"
#include "gui/widgets/StaffListView.h"
#include "gui/widgets/StateImages.h"

namespace {
// Delay, in milliseconds, between two tries at showing a status change that has landed.
constexpr int kLandedRetryMs = 50;
}

// The order matters here. createBoard makes m_refresher, which createMenus and NewDatabaseCommand
// use. createTray must come before Startup, because Startup takes the tray icon. FormCreate runs
// last, once every helper exists.
TfrmMain::TfrmMain(Session& session, const StateImages& images, Dialogs dialogs)
    : m_session(session), m_images(images), m_dialogs(dialogs) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Quarrow Software - Pellora : "));
  resize(718, 434);
  setWindowIcon(QIcon(QStringLiteral(":/icons/state01.svg")));
  createBoard();
  // The saved layout is applied only after the staff list exists, because the layout covers the
  // list too.
  BoardLayout::restore(*this, *m_staffList);
  // Also when the desktop session ends the program without closing the window.
  connect(qApp, &QCoreApplication::aboutToQuit, this,
          [this] { BoardLayout::save(*this, *m_staffList); });
  createMenus();
  createTray();
  m_errors = std::make_unique<ErrorReporter>(m_session);
  m_staffCommands = std::make_unique<StaffCommands>(m_session, m_dialogs.search);
  m_messageCommands =
      std::make_unique<MessageCommands>(m_session, m_dialogs.messageWindow, m_dialogs.messages);
  // The reconnect callback uses m_startup, which is only set by the next statement, so this
  // callback must not run during construction.
  m_newDatabase = std::make_unique<NewDatabaseCommand>(m_session, *m_refresher, *this,
                                                       [this] { m_startup->reconnect(); });
  // The hooks let the start-up set the caption, and once connected, refresh the command states and
  // the admin menu. It ends the program through Close1Click and checks messages through
  // CheckMessages.
  m_startup = std::make_unique<Startup>(
      m_session, Startup::Windows{m_dialogs.splash, m_dialogs.dbFile, m_dialogs.staffDetails},
      *m_refresher, *m_groupsMenu, *m_newDatabase, m_trayControl->icon(),
      Startup::BoardHooks{[this] { UpdateTitle(); },
                          [this] {
                            updateStatusCommands();
                            BuildAdminMenu();
                          },
                          [this] { Close1Click(); }, [this] { CheckMessages(); }});
  FormCreate();
}

TfrmMain::~TfrmMain() {
  // Stops the refresh timer and detaches the failure sink if this window installed it.
  FormDestroy();
}

void TfrmMain::createBoard() {
  auto* client = new QWidget(this);
  auto* column = new QVBoxLayout(client);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_toolBar = new StatusToolBar(client);
  column->addWidget(m_toolBar);
  m_localUser = new LocalUserPanel(client);
  column->addWidget(m_localUser);
  m_model = new BoardModel(this);
  m_staffList = new StaffListView(*m_model, m_images, client);
  m_staffList->setObjectName(QStringLiteral("UserList"));
  column->addWidget(m_staffList, 1);
  setCentralWidget(client);
  m_statusBar = new BoardStatusBar(this);
  setStatusBar(m_statusBar);
  // The refresher writes into the model, the local user panel and the status bar made above, so it
  // has to come after them.
  m_refresher = new BoardRefresher(m_session, m_images, *m_model, *m_localUser, *m_statusBar, this);

  // The button that was pressed is given to the guard as the failure's sender.
  connect(m_toolBar, &StatusToolBar::stateClicked, this,
          [this](QObject* button) { Failures::guard(button, [&] { StatusChangeClick(button); }); });
  // Each new state catalogue rebuilds the toolbar, reporting failures under the BuildButtons
  // context.
  connect(&m_session, &Session::statesChanged, this, [this] {
    withContext(QStringLiteral("TfrmMain.BuildButtons>"),
                [this] { m_toolBar->rebuild(m_session.states(), m_images); });
  });
  // The user's selection only: the list taking the focus moves its current line, which
  // must not change whom the commands act on.
  connect(m_staffList, &StaffListView::userSelected, this, [this](int userId) {
    Failures::guard(m_staffList, [&] { UserListSelectItem(userId); });
  });
  // Every command about a colleague takes its user from the line it was started on, at the
  // moment it starts: a search in between must not change whom it acts on.
  connect(m_staffList, &StaffListView::userActivated, this, [this](int userId) {
    Failures::guard(m_staffList, [&] {
      m_session.selectUser(userId);
      UserListDblClick();
    });
  });
  connect(m_staffList, &StaffListView::enterPressed, this, [this] {
    Failures::guard(m_staffList, [this] {
      // Enter acts on the selected line or, when there is none, on the local user; see
      // boardUserId.
      m_session.selectUser(boardUserId());
      UserListKeyPress(13);
    });
  });
  // A timed refresh updates the caption, and after it the messages are checked.
  connect(m_refresher, &BoardRefresher::timedRefresh, this, &TfrmMain::UpdateTitle);
  createUserMenu();
  m_refresher->setAfterTimedRefresh([this] { CheckMessages(); });
  // Installed last, because its hooks reach the status bar and the toolbar made above.
  showWaitsForTheFile();
}

void TfrmMain::createTray() {
  m_trayControl = new TrayControl(
      *this, [this] { return isActivated(); }, this);
  connect(m_trayControl, &TrayControl::changeStatusRequested, this,
          [this] { Failures::guard(this, [this] { menChangeStatusClick(); }); });
  connect(m_trayControl, &TrayControl::closeRequested, this,
          [this] { Failures::guard(this, [this] { Close1Click(); }); });
}

void TfrmMain::TrayIconDblClick() {
  m_trayControl->TrayIconDblClick();
}

void TfrmMain::bringForward() {
  m_trayControl->bringForward();
}

void TfrmMain::TrayMenuPopup() {
  m_trayControl->TrayMenuPopup();
}

QMenu* TfrmMain::trayMenu() const {
  return m_trayControl->menu();
}

void TfrmMain::menChangeStatusClick() {
  // From the tray the user menu acts on oneself, whatever line is selected.
  m_session.selectUser(m_session.localUserId());
  m_userMenu->popupFor(m_session.localUserId(), QCursor::pos());
}

int TfrmMain::boardUserId() const {
  const int selected = m_staffList->selectedUserId();
  // A selectedUserId of 0 means no line is chosen, so the local user stands in.
  return selected ? selected : m_session.localUserId();
}

void TfrmMain::createUserMenu() {
  m_userMenu = new UserMenu(m_images, this);
  // The menu tells whom it was opened for; that user is the selected one from then on.
  auto on = [this](auto signal, void (TfrmMain::*handler)()) {
    connect(m_userMenu, signal, this, [this, handler](int userId) {
      Failures::guard(this, [&] {
        m_session.selectUser(userId);
        (this->*handler)();
      });
    });
  };
  on(&UserMenu::emailClicked, &TfrmMain::SendEmailToReceiver);
  on(&UserMenu::messageClicked, &TfrmMain::SendToReceiver);
  on(&UserMenu::detailsClicked, &TfrmMain::ChangeDetails);
  on(&UserMenu::membershipClicked, &TfrmMain::SelectGroupsClick);
  on(&UserMenu::deleteClicked, &TfrmMain::DeleteUser);
  connect(m_userMenu, &UserMenu::stateClicked, this, [this](QAction* entry, int userId) {
    Failures::guard(this, [&] {
      m_session.selectUser(userId);
      StatusMenuClick(entry);
    });
  });
  m_staffList->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_staffList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The menu acts on the line it was opened on; below the lines, on the selected one.
    const QModelIndex line = m_staffList->indexAt(at);
    // A right-click on a line makes that line the current one as well.
    if (line.isValid()) m_staffList->setCurrentIndex(line);
    m_userMenu->popupFor(line.isValid() ? m_staffList->userIdAt(at) : boardUserId(),
                         m_staffList->viewport()->mapToGlobal(at));
  });
  // The search dialog opens the same user menu for its own results.
  m_dialogs.search.setUserMenu(
      [this](int userId, const QPoint& at) { m_userMenu->popupFor(userId, at); });
  connect(m_localUser, &LocalUserPanel::findRequested, this,
          [this] { Failures::guard(this, [this] { btnFindClick(); }); });
}

void TfrmMain::createMenus() {
  m_groupsMenu = new GroupsMenu(m_session, m_images, this);
  // The groups read by each refresh feed the Groups menu.
  connect(m_refresher, &BoardRefresher::groupsRead, m_groupsMenu, &GroupsMenu::showGroups);
  connect(m_groupsMenu, &GroupsMenu::membershipClicked, this, [this] {
    Failures::guard(this, [this] {
      m_session.selectUser(boardUserId());
      SelectGroupsClick();
    });
  });
  connect(m_groupsMenu, &GroupsMenu::groupClicked, this,
          [this](QAction* entry) { Failures::guard(this, [&] { menGroupClick(entry); }); });
  BuildBoardMenuBar(*this, *m_groupsMenu);
}

void TfrmMain::showWaitsForTheFile() {
  // While a statement of the window's own waits for another client's lock, the window
  // keeps painting and says so; the user's input waits, so no second statement starts.
  SqlDatabase::WaitHooks hooks;
  hooks.started = [this] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_waiting = true;
    m_statusBar->showWaiting(m_waiting || m_changeWaits);
    updateStatusCommands();
  };
  // Runs pending events while the statement waits, but leaves out user input.
  hooks.waiting = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
  hooks.ended = [this] {
    m_waiting = false;
    updateStatusCommands();
    m_statusBar->showWaiting(m_waiting || m_changeWaits);
    QApplication::restoreOverrideCursor();
  };
  m_session.db().setWaitHooks(std::move(hooks));

  // A status change waits on the writer's own thread: the window stays usable, says that
  // the change is pending, and a further change queues behind it.
  StatusWriteQueue& queue = m_session.writeQueue();
  // The status bar shows waiting while either the window's own statement or a queued change waits.
  connect(&queue, &StatusWriteQueue::waitingChanged, this, [this](bool waiting) {
    m_changeWaits = waiting;
    m_statusBar->showWaiting(m_waiting || m_changeWaits);
  });
  connect(&queue, &StatusWriteQueue::landed, this, [this] {
    // Marked before the attempt, so a deferred retry still knows there is a change to show.
    m_changeToShow = true;
    showLandedChange();
  });
  connect(&queue, &StatusWriteQueue::failed, this,
          [this](const StatusChange&, const QString& message, const QString& origin,
                 const QString& typeName, bool repeated) {
            // Only a failure that is not flagged as repeated is reported; a repeated one is
            // dropped silently.
            if (!repeated) {
              AppError e(message, typeName);
              e.setOrigin(origin);
              e.prefix(QStringLiteral("TfrmMain.UpdateStatus>"));
              Failures::reportAs(QStringLiteral("TfrmMain"), e);
            }
          });
}

void TfrmMain::showLandedChange() {
  // Not from inside a wait of the window's own connection for a lock, nor from inside a
  // rebuild that lets events run while it fills the list (it may have read the file before
  // the change landed, and a refresh asked for meanwhile returns at once): later.
  if (m_session.db().isWaiting() || m_refresher->isRefreshing()) {
    QTimer::singleShot(kLandedRetryMs, this, [this] { showLandedChange(); });
    return;
  }
  if (!m_changeToShow) return;  // an earlier deferred call has shown it
  m_changeToShow = false;
  Failures::guard(this, [this] { RefreshUserList(); });
}

void TfrmMain::setAdminToolsEnabled(bool on) {
  m_adminTools = on;
  updateStatusCommands();
}

void TfrmMain::Import1Click() {
  Modal::exec(m_dialogs.importData);
}

void TfrmMain::updateStatusCommands() {
  // The action is looked up by the object name "Import1" and shown only to an administrator who
  // has the admin tools on.
  findChild<QAction*>(QStringLiteral("Import1"))
      ->setVisible(m_adminTools && m_session.isAdministrator());
  QString reason;
  // The first reason that applies wins: read-only, then unregistered, then waiting. With no reason
  // the string stays empty, and that enables the buttons.
  if (m_session.isReadOnly())
    reason = QStringLiteral(
        "The database file can be read but not written here: statuses cannot be set.");
  else if (!m_session.isRegistered())
    reason = QStringLiteral("You are not registered yet: View > Refresh offers the registration.");
  else if (m_waiting)
    reason = QStringLiteral("Waiting for the shared file...");
  m_toolBar->setCommandsBlocked(reason);
}

void TfrmMain::FormCreate() {
  // Failures that no code caught end here: in the program's one board (a second board,
  // as a test or the benchmark makes, leaves the handler with the first).
  if (!Failures::hasSink())
    Failures::setSink(
        [this](const QString& senderType, const AppError& e) { AppException(senderType, e); },
        this);
  // The version text read here later makes up the caption in UpdateTitle and goes into support
  // mail.
  Failures::guard(this, [this] { m_versionText = GetFileVersionText(AppPaths::executablePath()); });
}

void TfrmMain::FormDestroy() {
  m_refresher->timer().stop();
  Failures::removeSink(this);
}

QTimer& TfrmMain::refreshTimer() {
  return m_refresher->timer();
}

bool TfrmMain::isActivated() const {
  return m_startup->isActivated();
}

void TfrmMain::activateBoard() {
  // Guards against re-entry: a dialog shown during FormActivate can activate the window again.
  if (m_inActivate) return;
  m_inActivate = true;
  Failures::guard(this, [this] { FormActivate(); });
  m_inActivate = false;
}

bool TfrmMain::event(QEvent* e) {
  // This only happens while the board has not connected yet, and not while an activation is
  // already running.
  if (e->type() == QEvent::WindowActivate && !isActivated() && !m_inActivate) {
    // Connect outside the activation event itself, so the question and the splash do
    // not run inside Qt's activation handling.
    QTimer::singleShot(0, this, [this] { activateBoard(); });
  }
  return QMainWindow::event(e);
}

void TfrmMain::closeEvent(QCloseEvent* e) {
  // The layout is saved, the close accepted and the application quit only after Close1Click or
  // Close2Click has cleared m_closeHides.
  if (!m_closeHides) {
    BoardLayout::save(*this, *m_staffList);
    e->accept();
    QApplication::quit();
    return;
  }
  // Closing only hides the board; without a tray to bring it back it is minimised.
  e->ignore();
  // The board is hidden only when a tray exists and its icon is visible to bring the board back.
  if (QSystemTrayIcon::isSystemTrayAvailable() && m_trayControl->icon().isVisible())
    hide();
  else
    showMinimized();
}

void TfrmMain::FormActivate() {
  m_startup->FormActivate();
}

void TfrmMain::Close1Click() {
  m_closeHides = false;
  close();
}

void TfrmMain::Close2Click() {
  m_closeHides = false;
  close();
}

void TfrmMain::RegisterNewUser(const QString& accountName) {
  m_startup->RegisterNewUser(accountName);
}

void TfrmMain::LoadLocalUser(const QString& accountName) {
  m_session.loadLocalUser(accountName);
}

void TfrmMain::SelectDatabaseLocation() {
  m_startup->SelectDatabaseLocation();
}

void TfrmMain::OpenDB() {
  m_startup->OpenDB();
}

void TfrmMain::DatabaseLocation1Click() {
  SelectDatabaseLocation();
}

void TfrmMain::menCreateConfiurationFileClick() {
  Prompts::show(
      MsgType::Information, MsgButtons::Ok,
      QStringLiteral(
          "This action will create a configuration file.\r\nThis is only of use if the Pellora "
          "program is installed on a network share.Any user using this version of Pellora will "
          "not have configure a Database location."));
  WriteConfigFile();
}

void TfrmMain::CreateNewDatabase() {
  m_newDatabase->CreateNewDatabase();
}

void TfrmMain::menCreateNewDBClick() {
  CreateNewDatabase();
}

void TfrmMain::UpdateTitle() {
  setWindowTitle(QStringLiteral("Pellora  : ") + m_versionText);
}

void TfrmMain::About1Click() {
  m_dialogs.splash.ShowAbout(m_session.db().describe());
}

void TfrmMain::Help2Click() {
  DesktopLinks::Help2Click();
}

void TfrmMain::Support1Click() {
  DesktopLinks::Support1Click(windowTitle(), m_versionText);
}

void TfrmMain::QuarrowSoftwareWebsite1Click() {
  DesktopLinks::QuarrowSoftwareWebsite1Click();
}

void TfrmMain::AppException(const QString& senderType, const AppError& e) {
  m_errors->report(senderType, e);
}

void TfrmMain::Exception1Click() {
  // Raises a test AppError that goes to whatever guard started this handler.
  throw AppError(QStringLiteral("QS Test Exception"));
}

void TfrmMain::GetStates() {
  m_session.loadStates();
}

const TState& TfrmMain::GetStateInfoAsTState(int stateId) {
  return m_session.states().get(stateId);
}

void TfrmMain::GetStateText(int stateId, int& imageIndex, QString& text) {
  const StateText s = m_session.states().text(stateId);
  imageIndex = s.imageIndex;
  text = s.text;
}

quint32 TfrmMain::GetDelta() {
  // The newest journal id, used as the point a delta refresh reads from.
  return m_session.journal().newestId();
}

void TfrmMain::SetDelta(int userId, int stateId, const QString& note) {
  m_session.writer().appendJournal(userId, stateId, note);
}

void TfrmMain::UpdateUserListFull() {
  m_refresher->UpdateUserListFull();
}

void TfrmMain::UpdateUserListDelta() {
  m_refresher->UpdateUserListDelta();
}

void TfrmMain::RefreshUserList() {
  m_refresher->RefreshUserList();
}

void TfrmMain::RefreshTimerTimer() {
  m_refresher->RefreshTimerTimer();
}

void TfrmMain::UpdateStatusBar() {
  m_refresher->UpdateStatusBar();
}

void TfrmMain::Refresh1Click() {
  // Order matters here. States come before the registration and the local user. The command states
  // follow the local user, and the admin menu is rebuilt from the freshly read states.
  m_refresher->userActed();
  // Write access may have been granted since the start-up.
  m_session.setReadOnly(!CanWriteSharedFile(m_session.db().fileName()));
  GetStates();
  const QString logon = m_session.readLogonName();
  // A registration that was cancelled is offered again.
  if (!m_session.isRegistered() && !m_session.isReadOnly() && !m_session.staff().userExists(logon))
    RegisterNewUser(logon);
  LoadLocalUser(logon);
  m_staffList->clearSelection();  // the commands act on the local user again
  updateStatusCommands();
  UpdateUserListFull();
  BuildAdminMenu();
  BuildGroupsMenu();
}

void TfrmMain::UserListSelectItem(int userId) {
  // An id of 0, meaning no line, leaves the current selection unchanged.
  if (userId) m_session.selectUser(userId);
}

void TfrmMain::UserListDblClick() {
  // Opens the status dialog for the selected user, with false as its second argument; the list is
  // refreshed afterwards.
  m_dialogs.status.prepare(m_session.selectedUserId(), false);
  Modal::exec(m_dialogs.status);
  // An administrator may have changed the status from the dialog.
  RefreshUserList();
}

void TfrmMain::UserListKeyPress(int key) {
  // 13 is the carriage return code that the Enter handler passes in.
  if (key == 13) UserListDblClick();
}

void TfrmMain::BuildGroupsMenu() {
  m_groupsMenu->BuildGroupsMenu();
}

void TfrmMain::menGroupClick(QAction* entry) {
  // The chosen group becomes the session's display group; the list is then rebuilt in full and the
  // choice saved for the local user.
  entry->setChecked(true);
  m_session.setDisplayGroup(entry->data().toInt());
  UpdateUserListFull();
  SaveDisplayGroup();
}

void TfrmMain::SaveDisplayGroup() {
  // A failed save is reported as a warning and not passed on, so the list still shows the new
  // group.
  try {
    m_session.staff().saveDisplayGroup(m_session.localUserId(), m_session.displayGroup());
  } catch (const AppError& e) {
    Prompts::show(MsgType::Warning, MsgButtons::Ok,
                  QStringLiteral("Cannot Update DisplayGroup : ") + e.message());
  }
}

void TfrmMain::SelectGroupsClick() {
  const int selected = m_session.selectedUserId();
  // The second argument is true for an administrator, or when the selected user is the local user.
  m_dialogs.selectGroups.prepare(
      selected, m_session.isAdministrator() || selected == m_session.localUserId());
  Modal::exec(m_dialogs.selectGroups);
  // Administrators may have added or deleted groups.
  if (m_session.isAdministrator()) BuildGroupsMenu();
}

void TfrmMain::BuildAdminMenu() {
  // The admin menu is rebuilt from the current state catalogue and the administrator flag.
  m_userMenu->BuildAdminMenu(m_session.states(), m_session.isAdministrator());
}

QMenu* TfrmMain::userMenu() const {
  return m_userMenu;
}

void TfrmMain::ChangeDetails() {
  const int selected = m_session.selectedUserId();
  m_dialogs.staffDetails.prepare(
      selected, m_session.isAdministrator() || selected == m_session.localUserId());
  Modal::exec(m_dialogs.staffDetails);
}

void TfrmMain::DeleteUser() {
  // The list is rebuilt only when the deletion reports success.
  if (m_staffCommands->DeleteUser()) UpdateUserListFull();
}

QString TfrmMain::GetUserEmail(int userId) {
  return m_staffCommands->GetUserEmail(userId);
}

void TfrmMain::SendEmailToReceiver() {
  m_staffCommands->SendEmailToReceiver();
}

void TfrmMain::btnFindClick() {
  // The list is refreshed only when the search reports a match.
  if (m_staffCommands->Find(m_localUser->searchText())) RefreshUserList();
}

void TfrmMain::CheckMessages() {
  m_messageCommands->CheckMessages();
}

void TfrmMain::NewMessage1Click() {
  m_messageCommands->NewMessage1Click();
}

void TfrmMain::Home1Click() {
  m_messageCommands->Home1Click();
}

void TfrmMain::SendToReceiver() {
  m_messageCommands->SendToReceiver();
}

void TfrmMain::UpdateStatus(int userId, int stateId) {
  withContext(QStringLiteral("TfrmMain.UpdateStatus>"), [&] {
    const TState state =
        GetStateInfoAsTState(stateId);  // a copy: the dialog reads the catalogue again
    // A state that asks for a time opens the dialog. Any other state is written at once, ending
    // DefaultMinAway minutes from now: with 30 at 09:00 the end is 09:30. The qint64 keeps the
    // seconds from overflowing.
    if (state.PromptForTime) {
      m_dialogs.status.prepare(userId, true, stateId);
      Modal::exec(m_dialogs.status);
    } else {
      const QDateTime now = Clock::now();
      m_dialogs.status.WriteStatus(userId, stateId, now,
                                   now.addSecs(qint64{state.DefaultMinAway} * 60), state.Available,
                                   QString());
    }
    // The board shows the change once it has landed (showLandedChange).
  });
}

void TfrmMain::StatusChangeClick(QObject* sender) {
  if (!m_session.isRegistered() || m_session.isReadOnly()) return;
  // A toolbar button always sets the local user's status, with the state id taken from the
  // button's tag.
  UpdateStatus(m_session.localUserId(), sender->property("tag").toInt());
}

void TfrmMain::StatusMenuClick(QObject* sender) {
  const auto* action = qobject_cast<QAction*>(sender);
  // A menu entry carries the state in its data; any other sender carries it in the "tag" property.
  // An administrator sets the selected user's status, anyone else their own.
  const int stateId = action ? action->data().toInt() : sender->property("tag").toInt();
  UpdateStatus(m_session.isAdministrator() ? m_session.selectedUserId() : m_session.localUserId(),
               stateId);
}
