#include "gui/main/DesktopNotifications.h"

#include "core/board/BackWatch.h"

#ifdef PELLORA_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
// Notices seen but never clicked are forgotten beyond this many.
constexpr std::size_t kRemembered = 20;
}  // namespace
#endif

DesktopNotifications::DesktopNotifications(QObject* parent) : QObject(parent) {}

bool DesktopNotifications::show(const BackNotice& notice) {
  // The "default" action is the click on the notice itself.
  //: A notification's button that shows the colleague on the board
  return notify(notice.text, {QStringLiteral("default"), tr("Show")}, notice.userId);
}

bool DesktopNotifications::showMessages(const QString& text) {
  return notify(text,
                {QStringLiteral("default"),
                 //: A notification's button that opens the new messages
                 tr("Read"), QStringLiteral("read"),
                 //: A notification's button that opens the new messages
                 tr("Read"), QStringLiteral("later"),
                 //: A notification's button that leaves the new messages for later
                 tr("Later")},
                0);
}

bool DesktopNotifications::notify(const QString& text, const QStringList& actions, int userId) {
#ifdef PELLORA_HAVE_DBUS
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  // Many desktops start their notification daemon on the first call only.
  if (!m_offered)
    m_offered = bus.interface()->isServiceRegistered(kService) ||
                bus.interface()->activatableServiceNames().value().contains(kService);
  if (!*m_offered) return false;
  if (!m_listening)
    m_listening = bus.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
                              SLOT(onActionInvoked(uint, QString)));
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
  call << QStringLiteral("Pellora") << 0u << QStringLiteral("pellora") << QStringLiteral("Pellora")
       << text << actions << QVariantMap() << -1;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, userId, text](QDBusPendingCallWatcher* w) {
            const QDBusPendingReply<uint> reply = *w;
            if (reply.isValid()) {
              m_shown[reply.value()] = userId;
              while (m_shown.size() > kRemembered) m_shown.erase(m_shown.begin());
            } else {
              // The service does not serve: what comes next is told another way.
              m_offered = false;
              emit failed(userId, text);
            }
            w->deleteLater();
          });
  return true;
#else
  Q_UNUSED(text);
  Q_UNUSED(actions);
  Q_UNUSED(userId);
  return false;
#endif
}

void DesktopNotifications::onActionInvoked(uint id, const QString& action) {
  const auto it = m_shown.find(id);
  if (it == m_shown.end()) return;
  const int userId = it->second;
  m_shown.erase(it);
  if (userId == 0) {
    // Later, or the notice dismissed: the messages wait for the next look.
    if (action == QStringLiteral("default") || action == QStringLiteral("read"))
      emit readMessagesChosen();
    return;
  }
  if (action == QStringLiteral("default")) emit clicked(userId);
}
