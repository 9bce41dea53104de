#pragma once

#include <QObject>
#include <functional>

struct BackNotice;
class DesktopNotifications;
class QAction;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class QWidget;

// The board's icon in the tray: a double click hides or shows the board, and its menu
// offers "ChangeStatus", "Hide"/"Show" and "Close". A desktop whose tray starts after the
// program gets the icon when the tray comes.
class TrayControl : public QObject {
  Q_OBJECT
 public:
  // `ready` tells whether the board is connected, so the icon may show.
  TrayControl(QWidget& board, std::function<bool()> ready, QObject* parent);
  QSystemTrayIcon& icon() { return *m_icon; }
  QMenu* menu() const { return m_menu; }

  void TrayIconDblClick();
  void TrayMenuPopup();
  // Shows the board in front, also from minimised or hidden.
  void bringForward();
  // New messages arrived while the board is not in front: the tray says from whom and the
  // window manager is asked for the person's attention; nothing takes the focus.
  void announceMessages(const QStringList& senders);
  // The icon shows a letter while unread messages wait.
  void showUnread(int unread);
  // A watched colleague is back: the tray's message, or without a tray the desktop's
  // notification service. False when neither can show it.
  bool notifyBack(const BackNotice& notice);
  // New messages by the desktop's notification, with Read and Later; false without one.
  bool notifyMessages(const QStringList& senders);

 signals:
  void changeStatusRequested();
  void closeRequested();
  // The notice about this colleague was clicked.
  void backNoticeClicked(int userId);
  // A notice the desktop's service took but could not show.
  void backNoticeFailed(int userId, const QString& text);
  // Read chosen on the notification of new messages.
  void readMessagesChosen();
  // The desktop took the notification of new messages but did not show it.
  void messagesNotShown();

 private:
  DesktopNotifications* desktop();  // made when first needed
  QWidget& m_board;
  QSystemTrayIcon* m_icon;
  QMenu* m_menu;
  QAction* m_toggleVisible = nullptr;
  QTimer* m_watch;
  int m_unread = 0;
  int m_messageAbout = 0;  // whom the tray's last message told of; 0 for new messages
  DesktopNotifications* m_desktop = nullptr;  // made when first needed
};
