#include "gui/main/BoardWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

#include "core/board/BoardModel.h"
#include "core/platform/AppPaths.h"
#include "core/platform/FileVersion.h"
#include "gui/dialogs/RollCallWindow.h"
#include "gui/dialogs/SearchDialog.h"
#include "gui/dialogs/StatusDialog.h"
#include "gui/main/BoardLayout.h"
#include "gui/main/BoardMenuBar.h"
#include "gui/main/BoardStatusBar.h"
#include "gui/main/NoticeBar.h"
#include "gui/main/StatusToolBar.h"
#include "gui/seams/Failures.h"
#include "gui/widgets/StaffListView.h"

BoardWindow::BoardWindow(Session& session, const StateImages& images, Dialogs dialogs)
    : m_session(session), m_images(images), m_dialogs(dialogs) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(tr("Quarrow Software - Pellora : "));
  resize(718, 434);
  setWindowIcon(QIcon(QStringLiteral(":/icons/state01.svg")));
  createBoard();
  BoardLayout::restore(*this, *m_staffList);
  // Also when the desktop session ends the program without closing the window.
  connect(qApp, &QCoreApplication::aboutToQuit, this,
          [this] { BoardLayout::save(*this, *m_staffList); });
  createMenus();
  createTray();
  m_statusCommands = new StatusCommands(m_session,
                                        {*m_toolBar, *m_statusBar, *m_refresher, m_dialogs.status,
                                         *findChild<QAction*>(QStringLiteral("Import1"))},
                                        this);
  m_errors = std::make_unique<ErrorReporter>(m_session);
  m_dialogs.rollCall.whenMade([this](RollCallWindow& rollCall) {
    rollCall.setBoardAge([this] { return m_refresher->outOfDateSince(); });
  });
  m_staffCommands = std::make_unique<StaffCommands>(m_session, m_dialogs.search,
                                                    m_dialogs.staffDetails, m_dialogs.selectGroups);
  m_messageCommands =
      std::make_unique<MessageCommands>(m_session, m_dialogs.messageWindow, m_dialogs.messages);
  m_messageCommands->setDesk(
      {[this] {
         // The board or one of its dialogs has the focus, not another application.
         const QWidget* active = QApplication::activeWindow();
         return active && (active == this || isAncestorOf(active));
       },
       [this](const QStringList& senders) { m_trayControl->announceMessages(senders); },
       [this](int unread) { m_trayControl->showUnread(unread); },
       [this](const QStringList& senders) { return m_trayControl->notifyMessages(senders); },
       [this](const QString& text) { m_statusBar->announce(text); }});
  connect(m_trayControl, &TrayControl::readMessagesChosen, this, [this] {
    m_trayControl->bringForward();
    Failures::guard(this, [this] { m_messageCommands->readNewMessages(); });
  });
  connect(m_trayControl, &TrayControl::messagesNotShown, this,
          [this] { m_messageCommands->forgetNotified(); });
  m_newDatabase = std::make_unique<NewDatabaseCommand>(m_session, *m_refresher, *this,
                                                       [this] { m_startup->reconnect(); });
  m_startup = std::make_unique<Startup>(
      m_session, Startup::Windows{m_dialogs.splash, m_dialogs.dbFile, m_dialogs.staffDetails},
      *m_refresher, *m_groupsMenu, *m_newDatabase, m_trayControl->icon(),
      Startup::BoardHooks{[this] { UpdateTitle(); },
                          [this] {
                            updateStatusCommands();
                            BuildAdminMenu();
                          },
                          [this] { Close1Click(); }, [this] { CheckMessages(); }});
  // A start that could not reach the database ends once a read reaches it. Queued: the
  // read that tells it may be part of a rebuild still under way.
  connect(
      m_refresher, &BoardRefresher::reachable, this,
      [this] { Failures::guard(this, [this] { m_startup->completeAfterOutage(); }); },
      Qt::QueuedConnection);
  // Queued: the read that found the move may be part of a rebuild still under way.
  connect(
      m_refresher, &BoardRefresher::moved, this,
      [this] { Failures::guard(this, [this] { m_startup->learnedOfMove(); }); },
      Qt::QueuedConnection);
  FormCreate();
}

BoardWindow::~BoardWindow() {
  FormDestroy();
}

void BoardWindow::createBoard() {
  auto* client = new QWidget(this);
  auto* column = new QVBoxLayout(client);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_toolBar = new StatusToolBar(client);
  column->addWidget(m_toolBar);
  m_localUser = new LocalUserPanel(client);
  column->addWidget(m_localUser);
  m_model = &m_session.feed().model();
  m_staffList = new StaffListView(*m_model, m_images, client);
  m_staffList->setAccessibleName(tr("Staff"));
  m_staffList->setObjectName(QStringLiteral("UserList"));
  column->addWidget(m_staffList, 1);
  setCentralWidget(client);
  m_statusBar = new BoardStatusBar(this);
  setStatusBar(m_statusBar);
  column->addWidget(m_statusBar->noticeBar());
  m_refresher = new BoardRefresher(m_session, m_images, *m_model, *m_localUser, *m_statusBar, this);

  connect(m_toolBar, &StatusToolBar::stateClicked, this,
          [this](QObject* button) { Failures::guard(button, [&] { StatusChangeClick(button); }); });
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
      m_session.selectUser(boardUserId());
      UserListKeyPress(13);
    });
  });
  connect(m_refresher, &BoardRefresher::timedRefresh, this, &BoardWindow::UpdateTitle);
  createUserMenu();
  // The refresh read the messages with the board: nothing is read again unless new ones came.
  m_refresher->setAfterTimedRefresh(
      [this] { m_messageCommands->CheckMessages(m_refresher->lastInbox()); });
  m_model->setWatch(&m_session.backWatch());
  m_refresher->setOnColleagueBack([this](const BackNotice& notice) { m_watch->notify(notice); });
}

void BoardWindow::createTray() {
  m_trayControl = new TrayControl(
      *this, [this] { return isActivated(); }, this);
  connect(m_trayControl, &TrayControl::changeStatusRequested, this,
          [this] { Failures::guard(this, [this] { menChangeStatusClick(); }); });
  connect(m_trayControl, &TrayControl::closeRequested, this,
          [this] { Failures::guard(this, [this] { Close1Click(); }); });
  m_watch = std::make_unique<WatchCommands>(
      m_session, WatchCommands::Board{*this, *m_model, *m_staffList, *m_statusBar, *m_trayControl});
  connect(m_trayControl, &TrayControl::backNoticeClicked, this,
          [this](int userId) { Failures::guard(this, [&] { showColleague(userId); }); });
  // A notice the desktop could not show is not lost: the status bar tells it.
  connect(m_trayControl, &TrayControl::backNoticeFailed, this,
          [this](int userId, const QString& text) { m_watch->tellInStatusBar(userId, text); });
}

int BoardWindow::backgroundReadsDone() const {
  return m_refresher->backgroundReadsDone();
}

bool BoardWindow::isListening() const {
  return m_refresher->isListening();
}

void BoardWindow::menChangeStatusClick() {
  // From the tray the user menu acts on oneself, whatever line is selected.
  m_session.selectUser(m_session.localUserId());
  m_userMenu->popupFor(m_session.localUserId(), QCursor::pos());
}

int BoardWindow::boardUserId() const {
  const int selected = m_staffList->selectedUserId();
  return selected ? selected : m_session.localUserId();
}

void BoardWindow::createUserMenu() {
  m_userMenu = new UserMenu(m_images, this);
  m_userMenu->setPersonLookup([this](int userId) { return m_watch->person(userId); });
  // The menu's states are blocked when the toolbar's are, and say why.
  connect(m_toolBar, &StatusToolBar::buttonsChanged, m_userMenu,
          [this] { m_userMenu->setStatesBlocked(m_toolBar->blockedBecause()); });
  m_userMenu->setStatesBlocked(m_toolBar->blockedBecause());
  // The menu tells whom it was opened for; that user is the selected one from then on.
  auto on = [this](auto signal, void (BoardWindow::*handler)()) {
    connect(m_userMenu, signal, this, [this, handler](int userId) {
      Failures::guard(this, [&] {
        m_session.selectUser(userId);
        (this->*handler)();
      });
    });
  };
  on(&UserMenu::emailClicked, &BoardWindow::SendEmailToReceiver);
  on(&UserMenu::messageClicked, &BoardWindow::SendToReceiver);
  on(&UserMenu::detailsClicked, &BoardWindow::ChangeDetails);
  on(&UserMenu::membershipClicked, &BoardWindow::SelectGroupsClick);
  on(&UserMenu::deleteClicked, &BoardWindow::DeleteUser);
  connect(m_userMenu, &UserMenu::watchClicked, this, [this](int userId, bool watching) {
    Failures::guard(this, [&] { watchClicked(userId, watching); });
  });
  connect(m_userMenu, &UserMenu::keepWatchingClicked, this, [this](int userId, bool keep) {
    Failures::guard(this, [&] { m_watch->keepWatchingClicked(userId, keep); });
  });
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
    if (line.isValid()) m_staffList->setCurrentIndex(line);
    m_userMenu->popupFor(line.isValid() ? m_staffList->userIdAt(at) : boardUserId(),
                         m_staffList->viewport()->mapToGlobal(at));
  });
  m_dialogs.search.whenMade([this](SearchDialog& search) {
    search.setUserMenu([this](int userId, const QPoint& at) { m_userMenu->popupFor(userId, at); });
  });
  connect(m_localUser, &LocalUserPanel::findRequested, this,
          [this] { Failures::guard(this, [this] { btnFindClick(); }); });
}

void BoardWindow::createMenus() {
  m_groupsMenu = new GroupsMenu(m_session, m_images, this);
  connect(m_refresher, &BoardRefresher::groupsRead, m_groupsMenu, &GroupsMenu::showGroups);
  connect(m_groupsMenu, &GroupsMenu::shownGroupChanged, m_statusBar, &BoardStatusBar::showGroup);
  connect(m_groupsMenu, &GroupsMenu::membershipClicked, this, [this] {
    Failures::guard(this, [this] {
      m_session.selectUser(boardUserId());
      SelectGroupsClick();
    });
  });
  connect(m_groupsMenu, &GroupsMenu::groupClicked, this,
          [this](QAction* entry) { Failures::guard(this, [&] { menGroupClick(entry); }); });
  BuildBoardMenuBar(*this, *m_groupsMenu, *m_toolBar);
}

void BoardWindow::FormCreate() {
  // Failures that no code caught end here: in the program's one board (a second board,
  // as a test or the benchmark makes, leaves the handler with the first).
  if (!Failures::hasSink())
    Failures::setSink(
        [this](const QString& senderType, const AppError& e) { AppException(senderType, e); },
        this);
  Failures::guard(this, [this] { m_versionText = GetFileVersionText(AppPaths::executablePath()); });
}

void BoardWindow::FormDestroy() {
  m_refresher->timer().stop();
  Failures::removeSink(this);
}

void BoardWindow::activateBoard() {
  if (m_inActivate) return;
  m_inActivate = true;
  Failures::guard(this, [this] { FormActivate(); });
  m_inActivate = false;
}

bool BoardWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && !isActivated() && !m_inActivate) {
    // Connect outside the activation event itself, so the question and the splash do
    // not run inside Qt's activation handling.
    QTimer::singleShot(0, this, [this] { activateBoard(); });
  } else if (e->type() == QEvent::WindowActivate && isActivated()) {
    // New messages told of while the board was behind are asked about now.
    QTimer::singleShot(
        0, this, [this] { Failures::guard(this, [this] { m_messageCommands->boardRaised(); }); });
  }
  return QMainWindow::event(e);
}

void BoardWindow::closeEvent(QCloseEvent* e) {
  // Closing hides the board only where the tray can bring it back; without one it ends
  // the program, as on any desktop, rather than leave it running out of reach.
  const bool trayShown =
      QSystemTrayIcon::isSystemTrayAvailable() && m_trayControl->icon().isVisible();
  if (!m_closeHides || !trayShown) {
    // A status change still on its way is not dropped without the user's word; a second
    // close while it waits is the same close.
    e->ignore();
    if (m_quitting) return;
    m_quitting = true;
    const bool mayQuit = m_statusCommands->letQuit();
    m_quitting = false;
    if (!mayQuit) {
      m_closeHides = true;
      return;
    }
    BoardLayout::save(*this, *m_staffList);
    e->accept();
    QApplication::quit();
    return;
  }
  e->ignore();
  hide();
}

void BoardWindow::Close1Click() {
  m_closeHides = false;
  close();
}

void BoardWindow::RollCallClick() {
  m_dialogs.rollCall->openRollCall();
}

void BoardWindow::Refresh1Click() {
  m_refresher->userActed();
  // One read on the reader's thread: write access (it may have been granted since the
  // start-up), the catalogue, the local user's row and the board of their display group.
  const QString logon = m_session.readLogonName();
  const auto read = m_refresher->RefreshAll(logon);
  if (!read) return;
  m_session.setReadOnly(!read->canWrite.value_or(true));
  if (read->localUser) {
    m_session.takeLocalUser(*read->localUser);
  } else if (!m_session.isRegistered() && !m_session.isReadOnly()) {
    // A registration that was cancelled is offered again.
    RegisterNewUser(logon);
    LoadLocalUser(logon);
    UpdateUserListFull();
  }
  m_refresher->showLocalUserAgain();
  m_staffList->clearSelection();  // the commands act on the local user again
  updateStatusCommands();
  BuildAdminMenu();
  m_groupsMenu->BuildGroupsMenu(read->groups);
}

void BoardWindow::UserListDblClick() {
  m_dialogs.status->prepare(m_session.selectedUserId(), false);
  Modal::exec(*m_dialogs.status);
  // An administrator may have changed the status from the dialog.
  RefreshUserList();
}

void BoardWindow::menGroupClick(QAction* entry) {
  entry->setChecked(true);
  m_session.setDisplayGroup(entry->data().toInt());
  UpdateUserListFull();
  SaveDisplayGroup();
}

void BoardWindow::SelectGroupsClick() {
  m_staffCommands->SelectGroups();
  // Administrators may have added or deleted groups.
  if (m_session.isAdministrator()) BuildGroupsMenu();
}
