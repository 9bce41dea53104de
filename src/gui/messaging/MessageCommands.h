#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/messaging/MessageStore.h"
#include "gui/widgets/Lazy.h"

class Session;
class MessageDialog;
class MessageManager;

// The board's side of messaging: the prompt for new messages and the opening of the
// unread ones, and the commands that start the message window and the manager.
class MessageCommands {
  Q_DECLARE_TR_FUNCTIONS(MessageCommands)

 public:
  MessageCommands(Session& session, Lazy<MessageDialog>& messageWindow,
                  Lazy<MessageManager>& manager)
      : m_session(session), m_messageWindow(messageWindow), m_manager(manager) {}

  // Asks whether to read new messages when the local user's flag is raised, and opens
  // each unread one in turn on Yes. Never while the message window is open, never twice
  // at once. After No, the same messages are asked about again only at the next timed
  // refresh: a server pushes every colleague's change, and each would ask again. A
  // message that came after the No is asked about at once. The same holds for telling of
  // new messages while another application has the focus.
  void CheckMessages();
  // The same with what a refresh read already: no read when no new message came.
  void CheckMessages(const std::optional<Inbox>& known);

  // How the board stands towards the desktop. Without it the question is asked at once.
  struct Desk {
    // The board is the window the person works in: a question may take the focus.
    std::function<bool()> inFront;
    // Tells of new messages without taking the focus (the tray, the window manager's
    // attention), naming their senders.
    std::function<void(const QStringList& senders)> announce;
    // How many of the user's messages are still unread, after every check and reading.
    std::function<void(int unread)> showUnread;
    // The desktop's notification, with Read and Later, naming the senders; false where the
    // desktop has none, and the question is asked instead.
    std::function<bool(const QStringList& senders)> notify;
    // Tells a screen reader, whatever else tells the person.
    std::function<void(const QString& text)> speak;
  };
  void setDesk(Desk desk) { m_desk = std::move(desk); }
  // The board came to the front: a question that waited for it is asked now.
  void boardRaised();
  // Read on the desktop's notification: the unread messages open one after another.
  void readNewMessages();
  // The desktop's notification was not shown after all: the next check asks instead.
  void forgetNotified() { m_notified.clear(); }
  void NewMessage1Click();
  void Home1Click();
  // A message to the user the commands act on.
  void SendToReceiver();

 private:
  Session& m_session;
  bool messageWindowOpen() const;
  Lazy<MessageDialog>& m_messageWindow;
  Lazy<MessageManager>& m_manager;
  void showUnread();
  void showUnreadIfReadable();
  // The question about new messages, or the tray's word when another window is in front.
  void askAboutNewMessages();
  QStringList sendersOf(const std::vector<int>& unread);
  void openUnread();
  // The unread messages the user was last told of one way, and when.
  struct Told {
    std::vector<int> ids;
    QDateTime at;
    // Told of these already, and the next timed refresh has not come yet.
    bool covers(const std::vector<int>& unread, const QDateTime& now) const;
  };
  Desk m_desk;
  bool m_checking = false;
  bool m_questionWaits = false;
  Told m_declined;              // the question answered No
  Told m_announced;             // told through the tray and the window manager
  std::vector<int> m_notified;  // told by the desktop's notification: until one more comes
  std::vector<int> m_spoken;    // told to a screen reader: until one more comes
};
