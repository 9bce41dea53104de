/*
 * Builds the board window and wires its events. Menu actions, toolbar buttons, list signals and
 * the refresh timer run their handlers through Failures::guard, so an exception from them goes to
 * the failure sink. The first board's FormCreate points that sink at its AppException. The window
 * connects to its database on the first activation, deferred through a zero-delay timer, and the
 * one-second refresh timer is restarted when that start-up ends. Closing hides or minimises the
 * window unless a Close command has cleared closeHides_, in which case the application quits.
 */
#include "app/TfrmMain.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/main/StateIconFrame.h"
#include "gui/main/UserListView.h"
#include "core/platform/AppPaths.h"
#include "core/platform/DateTimeText.h"
#include "gui/seams/Failures.h"
#include "core/platform/FileVersion.h"

TfrmMain::TfrmMain() {
  setWindowTitle(QStringLiteral("Quarrow Software - Pellora : "));
  resize(718, 434);
  setWindowIcon(QIcon(QStringLiteral(":/icons/state01.svg")));
  buildMenus();
  buildBoard();
  RefreshTimer.setInterval(1000);
  // The timer is only configured here; FormActivate starts it.
  connect(&RefreshTimer, &QTimer::timeout, this, [this] { Failures::guard(&RefreshTimer, [this] { RefreshTimerTimer(); }); });
  TrayIcon = new QSystemTrayIcon(windowIcon(), this);
  TrayIcon->setToolTip(QStringLiteral("Pellora"));
  FormCreate();
}

TfrmMain::~TfrmMain() { FormDestroy(); }

void TfrmMain::buildMenus() {
  // Each action's handler runs inside Failures::guard with the board as the reported sender.
  auto guarded = [this](QAction* a, void (TfrmMain::*handler)()) {
    connect(a, &QAction::triggered, this, [this, handler] { Failures::guard(this, [&] { (this->*handler)(); }); });
  };
  menFile = menuBar()->addMenu(QStringLiteral("&File"));
  menSettings = menFile->addMenu(QStringLiteral("Settings"));
  DatabaseLocation1 = menSettings->addAction(QStringLiteral("Database Location"));
  guarded(DatabaseLocation1, &TfrmMain::DatabaseLocation1Click);
  Import1 = menSettings->addAction(QStringLiteral("Import Data"));
  // Import Data is hidden and gets no handler; Exception and Create Configuration File are wired
  // but start hidden.
  Import1->setVisible(false);
  menCreateNewDB = menSettings->addAction(QStringLiteral("Create new database"));
  guarded(menCreateNewDB, &TfrmMain::menCreateNewDBClick);
  Exception1 = menSettings->addAction(QStringLiteral("Exception"));
  Exception1->setVisible(false);
  guarded(Exception1, &TfrmMain::Exception1Click);
  menCreateConfiurationFile = menSettings->addAction(QStringLiteral("Create Configuration File"));
  menCreateConfiurationFile->setVisible(false);
  guarded(menCreateConfiurationFile, &TfrmMain::menCreateConfiurationFileClick);
  menFile->addSeparator();
  Close2 = menFile->addAction(QStringLiteral("Close"));
  guarded(Close2, &TfrmMain::Close2Click);

  menView = menuBar()->addMenu(QStringLiteral("&View"));
  Refresh1 = menView->addAction(QStringLiteral("Refresh"));
  guarded(Refresh1, &TfrmMain::Refresh1Click);

  menGroups = menuBar()->addMenu(QStringLiteral("&Groups"));
  GroupEntries = new QActionGroup(this);
  // Exclusive, so only one group entry can be checked at a time.
  GroupEntries->setExclusive(true);

  menHelp = menuBar()->addMenu(QStringLiteral("&Help"));
  About1 = menHelp->addAction(QStringLiteral("About"));
  guarded(About1, &TfrmMain::About1Click);
}

void TfrmMain::buildBoard() {
  auto* client = new QWidget(this);
  auto* column = new QVBoxLayout(client);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  ToolBar = new QToolBar(client);
  ToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  ToolBar->setIconSize(QSize(24, 24));
  ToolBar->setMovable(false);
  ToolBar->setFloatable(false);
  ToolBar->setStyleSheet(QStringLiteral("QToolBar { border-top: 1px solid #a0a0a0; border-bottom: 1px solid #a0a0a0; }"));
  // Fourteen buttons are made up front and all start hidden; they are shown later through their
  // actions in ToolButtonActions.
  for (int i = 0; i < 14; ++i) {
    auto* b = new QToolButton(ToolBar);
    b->setObjectName(QStringLiteral("ToolButton%1").arg(i + 1));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setFixedHeight(44);
    // Buttons 6, 7 and 11 to 14 widen to their caption.
    const bool widens = i == 5 || i == 6 || i >= 10;
    if (widens)
      b->setMinimumWidth(71);
    else
      b->setFixedWidth(71);
    // The clicked button itself is passed, so one handler serves all fourteen.
    connect(b, &QToolButton::clicked, this, [this, b] { Failures::guard(b, [&] { StatusChangeClick(b); }); });
    ToolButtons[i] = b;
    ToolButtonActions[i] = ToolBar->addWidget(b);
    // A widget placed in a toolbar is shown and hidden through the action the toolbar returns, not
    // through the widget.
    ToolButtonActions[i]->setVisible(false);
  }
  column->addWidget(ToolBar);

  Panel1 = new QFrame(client);
  Panel1->setFixedHeight(52);
  auto* panelRow = new QHBoxLayout(Panel1);
  panelRow->setContentsMargins(4, 2, 4, 2);
  auto* frame = new StateIconFrame(Panel1);
  Shape1 = frame;
  Image = frame->picture();
  panelRow->addWidget(Shape1);
  auto* nameColumn = new QVBoxLayout();
  lbLocalName = new QLabel(Panel1);
  QFont bold = lbLocalName->font();
  bold.setBold(true);
  bold.setPixelSize(13);
  lbLocalName->setFont(bold);
  nameColumn->addWidget(lbLocalName);
  auto* statusRow = new QHBoxLayout();
  Label4 = new QLabel(QStringLiteral("Status :"), Panel1);
  lbLocalStatus = new QLabel(Panel1);
  statusRow->addWidget(Label4);
  statusRow->addWidget(lbLocalStatus);
  statusRow->addStretch();
  nameColumn->addLayout(statusRow);
  panelRow->addLayout(nameColumn);
  panelRow->addStretch();
  column->addWidget(Panel1);

  UserList = new UserListView(client);
  column->addWidget(UserList, 1);
  // Clearing the list gives a null current item, which is ignored.
  connect(UserList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* cur, QTreeWidgetItem*) {
    if (cur) Failures::guard(UserList, [&] { UserListSelectItem(cur, true); });
  });
  connect(UserList, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem*, int) { Failures::guard(UserList, [&] { UserListDblClick(); }); });
  connect(static_cast<UserListView*>(UserList), &UserListView::keyPressed, this,
          [this](int key) { Failures::guard(UserList, [&] { UserListKeyPress(key); }); });
  setCentralWidget(client);

  // Five framed panels in the status bar, left to right.
  for (int i = 0; i < 5; ++i) {
    StatusPanels[i] = new QLabel(statusBar());
    StatusPanels[i]->setFrameShape(QFrame::StyledPanel);
    statusBar()->addWidget(StatusPanels[i]);
  }
}

void TfrmMain::FormCreate() {
  Encryptor = std::make_unique<TQEncryptor>();
  // Failures that no code caught end here: in the program's one board (a second board,
  // as a test or the benchmark makes, leaves the handler with the first).
  if (!Failures::hasSink())
    Failures::setSink([this](const QString& senderType, const AppError& e) { AppException(senderType, e); }, this);
  LastDeltaID = 0;
  LastRefreshTime = DateTimeText::zero();
  // Reading the version is guarded, so a failure there is reported and construction goes on.
  Failures::guard(this, [this] { VersionText = GetFileVersionText(AppPaths::executablePath()); });
  DisplayGroup = 0;
  Refreshing = false;
  StateList.clear();
}

void TfrmMain::FormDestroy() {
  RefreshTimer.stop();
  Failures::removeSink(this);
  ClearStates();
  Encryptor.reset();
}

void TfrmMain::activateBoard() {
  // Dialogs that FormActivate shows activate the window again; a call that was already queued
  // before the flag was set is stopped here.
  if (inActivate_) return;
  inActivate_ = true;
  Failures::guard(this, [this] { FormActivate(); });
  inActivate_ = false;
}

bool TfrmMain::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && !Activated && !inActivate_) {
    // Connect outside the activation event itself, so the question and the splash do
    // not run inside Qt's activation handling.
    QTimer::singleShot(0, this, [this] { activateBoard(); });
  }
  return QMainWindow::event(e);
}

void TfrmMain::closeEvent(QCloseEvent* e) {
  // closeHides_ is false only after Close1Click or Close2Click.
  if (!closeHides_) {
    e->accept();
    QApplication::quit();
    return;
  }
  // Closing only hides the board; without a tray to bring it back it is minimised.
  e->ignore();
  // Hides the board only when a visible tray icon can bring it back.
  if (QSystemTrayIcon::isSystemTrayAvailable() && TrayIcon && TrayIcon->isVisible())
    hide();
  else
    showMinimized();
}

// Both Close handlers clear closeHides_ first, so the closeEvent that close() sends quits instead
// of hiding.
void TfrmMain::Close1Click() {
  closeHides_ = false;
  close();
}

void TfrmMain::Close2Click() {
  closeHides_ = false;
  close();
}
