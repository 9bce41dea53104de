#include "gui/messaging/MessageCommands.h"

#include <QScopeGuard>
#include <algorithm>

#include "core/Session.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "gui/messaging/MessageDialog.h"
#include "gui/messaging/MessageManager.h"
#include "gui/seams/Modal.h"
#include "gui/seams/Prompts.h"

namespace {
// A No holds until the next timed refresh, which comes after fifty seconds.
constexpr qint64 kAskAgainAfterSecs = 50;
}  // namespace

bool MessageCommands::messageWindowOpen() const {
  const MessageDialog* window = m_messageWindow.ifMade();
  return window && window->isVisible();
}

void MessageCommands::CheckMessages(const std::optional<Inbox>& known) {
  if (!known || known->newMessages) {
    CheckMessages();
    return;
  }
  if (m_checking || messageWindowOpen() || !m_session.isRegistered()) return;
  m_questionWaits = false;
  if (m_desk.showUnread) m_desk.showUnread(static_cast<int>(known->unread.size()));
}

void MessageCommands::CheckMessages() {
  if (m_checking || messageWindowOpen() || !m_session.isRegistered()) return;
  // A database without its messages was said so at the start.
  if (m_session.lacksTable(QStringLiteral("Messages"))) return;
  m_checking = true;
  const auto done = qScopeGuard([this] { m_checking = false; });
  withContext(QStringLiteral("TfrmMain.CheckMessages>"), [this] {
    // The count of unread messages follows whatever happened. Not from a scope guard: it
    // reads the database too, and nothing may throw out of a destructor.
    try {
      askAboutNewMessages();
    } catch (const std::exception&) {
      showUnreadIfReadable();
      throw;
    }
    showUnread();
  });
}

void MessageCommands::showUnreadIfReadable() {
  try {
    showUnread();
  } catch (const AppError&) {
    // The failure that brought us here is the one told.
  }
}

void MessageCommands::askAboutNewMessages() {
  {
    MessageStore& store = m_session.messages();
    const int local = m_session.localUserId();
    if (!store.NewMessages(local)) {
      m_questionWaits = false;
      return;
    }
    const std::vector<int> unread = store.unread(local);
    // Asked or told now: the time the hold after it counts from, however long the answer takes.
    const QDateTime now = Clock::now();
    if (m_desk.speak && std::any_of(unread.begin(), unread.end(), [this](int id) {
          return std::find(m_spoken.begin(), m_spoken.end(), id) == m_spoken.end();
        }))
      //: %1 names the senders
      m_desk.speak(tr("New messages from %1").arg(sendersOf(unread).join(QStringLiteral(", "))));
    m_spoken = unread;
    // Another application has the person's attention: no question over it; the tray and
    // the window manager tell, and the question comes when the board is raised.
    // The desktop's notification tells once, with Read and Later, and asks nothing; a
    // message that came since is told again.
    if (!m_notified.empty() && std::all_of(unread.begin(), unread.end(), [this](int id) {
          return std::find(m_notified.begin(), m_notified.end(), id) != m_notified.end();
        }))
      return;
    if (m_desk.notify && m_desk.notify(sendersOf(unread))) {
      m_notified = unread;
      m_questionWaits = false;
      return;
    }
    if (m_desk.inFront && !m_desk.inFront()) {
      m_questionWaits = true;
      if (m_announced.covers(unread, now)) return;
      const QStringList senders = sendersOf(unread);
      if (m_desk.announce) m_desk.announce(senders);
      m_announced = {unread, now};
      return;
    }
    m_questionWaits = false;
    if (m_declined.covers(unread, now)) return;
    if (Prompts::show(MsgType::Confirmation, MsgButtons::YesNo,
                      tr("You have new messages.  Would you like to read them now?")) !=
        MsgAnswer::Yes) {
      m_declined = {unread, now};
      return;
    }
    m_declined = {};
    openUnread();
  }
}

QStringList MessageCommands::sendersOf(const std::vector<int>& unread) {
  MessageStore& store = m_session.messages();
  QStringList senders;
  for (int id : unread)
    if (const auto m = store.message(id)) {
      const QString name = store.LookupUserName(m->fromUserId);
      if (!name.isEmpty() && !senders.contains(name)) senders << name;
    }
  return senders;
}

void MessageCommands::openUnread() {
  MessageStore& store = m_session.messages();
  const int local = m_session.localUserId();
  store.SetMessagesChecked(local);
  for (int id : store.unread(local)) {
    // A message its sender deleted meanwhile opens no empty window.
    if (!store.message(id)) continue;
    m_messageWindow->prepare(TMessageMode::mmRead, id);
    Modal::exec(*m_messageWindow);
  }
}

void MessageCommands::readNewMessages() {
  if (m_checking || messageWindowOpen() || !m_session.isRegistered()) return;
  m_checking = true;
  const auto done = qScopeGuard([this] { m_checking = false; });
  withContext(QStringLiteral("TfrmMain.CheckMessages>"), [this] {
    openUnread();
    showUnread();
  });
}

bool MessageCommands::Told::covers(const std::vector<int>& unread, const QDateTime& now) const {
  if (!at.isValid()) return false;
  const qint64 age = at.secsTo(now);
  // A clock set back ends the hold rather than stretching it.
  if (age < 0 || age >= kAskAgainAfterSecs) return false;
  return std::all_of(unread.begin(), unread.end(),
                     [this](int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); });
}

void MessageCommands::boardRaised() {
  if (m_questionWaits) CheckMessages();
}

void MessageCommands::showUnread() {
  if (!m_desk.showUnread) return;
  m_desk.showUnread(static_cast<int>(m_session.messages().unread(m_session.localUserId()).size()));
}

void MessageCommands::NewMessage1Click() {
  m_messageWindow->prepare(TMessageMode::mmNew);
  Modal::exec(*m_messageWindow);
}

void MessageCommands::Home1Click() {
  m_manager->prepare(m_session.localUserId());
  Modal::exec(*m_manager);
  // Messages read in the manager wait no more.
  withContext(QStringLiteral("TfrmMain.CheckMessages>"), [this] { showUnread(); });
}

void MessageCommands::SendToReceiver() {
  m_messageWindow->prepare(TMessageMode::mmNewToReceiver, m_session.selectedUserId());
  Modal::exec(*m_messageWindow);
}
