/*
 * Puts the board's icon in the system tray, with a menu and a double-click that toggles the board,
 * and routes new-message and back notices to the tray balloon or to a DesktopNotifications object
 * made on first use. The constructor wires menu entries and icon activation to this class's
 * methods and signals, running board-touching handlers inside Failures::guard. A timer polls until
 * a tray exists and the board is ready, then shows the icon. m_messageAbout records whom the last
 * balloon was about, so a click on it can be reported with that user id.
 */
#include "gui/main/TrayControl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#include "core/board/BackWatch.h"
#include "gui/main/DesktopNotifications.h"
#include "gui/seams/Failures.h"

TrayControl::TrayControl(QWidget& board, std::function<bool()> ready, QObject* parent)
    : QObject(parent),
      m_board(board),
      m_icon(new QSystemTrayIcon(board.windowIcon(), this)),
      m_menu(new QMenu(&board)),
      m_watch(new QTimer(this)) {
  m_icon->setObjectName(QStringLiteral("TrayIcon"));
  m_icon->setToolTip(QStringLiteral("Pellora"));
  m_menu->setObjectName(QStringLiteral("TrayMenu"));
  auto entry = [this](const QString& name, const QString& caption) {
    QAction* a = m_menu->addAction(caption);
    a->setObjectName(name);
    return a;
  };
  connect(entry(QStringLiteral("menChangeStatus"), tr("ChangeStatus")), &QAction::triggered, this,
          &TrayControl::changeStatusRequested);
  m_menu->addSeparator();
  //: Tray menu entry that hides the board
  m_toggleVisible = entry(QStringLiteral("ToggleVisible"), tr("Hide"));
  // The Hide/Show entry runs the same toggle as a double click on the icon.
  connect(m_toggleVisible, &QAction::triggered, this,
          [this] { Failures::guard(&m_board, [this] { TrayIconDblClick(); }); });
  m_menu->addSeparator();
  connect(entry(QStringLiteral("Close1"), tr("Close")), &QAction::triggered, this,
          &TrayControl::closeRequested);
  connect(m_menu, &QMenu::aboutToShow, this,
          [this] { Failures::guard(&m_board, [this] { TrayMenuPopup(); }); });
  m_icon->setContextMenu(m_menu);
  connect(m_icon, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick)
              Failures::guard(&m_board, [this] { TrayIconDblClick(); });
          });
  // A balloon from announceMessages leaves m_messageAbout at 0, so clicking it emits nothing; only
  // a back notice's balloon reports its user.
  connect(m_icon, &QSystemTrayIcon::messageClicked, this, [this] {
    if (m_messageAbout) emit backNoticeClicked(m_messageAbout);
  });
  // Every 5000 ms the timer checks for a tray and for `ready`; once both hold, the icon shows and
  // the timer stops for good, so it also covers a tray that starts after the program.
  m_watch->setInterval(5000);
  connect(m_watch, &QTimer::timeout, this, [this, ready = std::move(ready)] {
    if (!QSystemTrayIcon::isSystemTrayAvailable() || !ready()) return;
    m_icon->show();
    m_watch->stop();
  });
  m_watch->start();
}

// Only a board that is visible and not minimised is hidden; a minimised or hidden one is brought
// forward. TrayMenuPopup uses the same test so the menu caption names what this will do.
void TrayControl::TrayIconDblClick() {
  if (m_board.isVisible() && !m_board.isMinimized())
    m_board.hide();
  else
    bringForward();
}

void TrayControl::bringForward() {
  m_board.showNormal();
  m_board.raise();
  m_board.activateWindow();
}

namespace {
// For example {"A", "B"} gives "New messages from A; B", {"A"} gives "New message from A", and an
// empty list gives "New messages".
QString messagesText(const QStringList& senders) {
  if (senders.isEmpty()) return QCoreApplication::translate("TrayControl", "New messages");
  const QString names = senders.join(QStringLiteral("; "));
  return senders.size() == 1
             ? QCoreApplication::translate("TrayControl", "New message from %1").arg(names)
             : QCoreApplication::translate("TrayControl", "New messages from %1").arg(names);
}
}  // namespace

bool TrayControl::notifyMessages(const QStringList& senders) {
  return desktop()->showMessages(messagesText(senders));
}

// Failure reports with user id 0 are about the new-messages notification and become
// messagesNotShown; any other id becomes backNoticeFailed.
DesktopNotifications* TrayControl::desktop() {
  if (!m_desktop) {
    m_desktop = new DesktopNotifications(this);
    connect(m_desktop, &DesktopNotifications::clicked, this, &TrayControl::backNoticeClicked);
    connect(m_desktop, &DesktopNotifications::readMessagesChosen, this,
            &TrayControl::readMessagesChosen);
    connect(m_desktop, &DesktopNotifications::failed, this,
            [this](int userId, const QString& text) {
              if (userId == 0)
                emit messagesNotShown();
              else
                emit backNoticeFailed(userId, text);
            });
  }
  return m_desktop;
}

void TrayControl::announceMessages(const QStringList& senders) {
  const QString text = messagesText(senders);
  // The sender text stays in the tooltip until showUnread sees the count fall to 0.
  m_icon->setToolTip(QStringLiteral("Pellora\n") + text);
  if (m_icon->isVisible() && QSystemTrayIcon::supportsMessages()) {
    m_messageAbout = 0;
    m_icon->showMessage(QStringLiteral("Pellora"), text, QSystemTrayIcon::Information);
  }
  // The window manager marks the board as wanting attention, by its own rules.
  QApplication::alert(&m_board);
}

void TrayControl::showUnread(int unread) {
  // Repeating the same count does nothing, so showUnread(0) before any unread count leaves the
  // icon and tooltip untouched.
  if (unread == m_unread) return;
  m_unread = unread;
  m_icon->setIcon(unread > 0 ? QIcon(QStringLiteral(":/icons/mail_unread.svg"))
                             : m_board.windowIcon());
  if (unread == 0) m_icon->setToolTip(QStringLiteral("Pellora"));
}

// The tray balloon is preferred when the icon shows and supports messages; otherwise the result is
// whatever the desktop service returns.
bool TrayControl::notifyBack(const BackNotice& notice) {
  if (m_icon->isVisible() && QSystemTrayIcon::supportsMessages()) {
    m_messageAbout = notice.userId;
    m_icon->showMessage(QStringLiteral("Pellora"), notice.text, QSystemTrayIcon::Information);
    return true;
  }
  return desktop()->show(notice);
}

void TrayControl::TrayMenuPopup() {
  if (m_board.isVisible() && !m_board.isMinimized())
    //: Tray menu entry that hides the board
    m_toggleVisible->setText(tr("Hide"));
  else
    //: Tray menu entry that shows the board
    m_toggleVisible->setText(tr("Show"));
}
