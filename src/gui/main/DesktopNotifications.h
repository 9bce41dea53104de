#pragma once

#include <QObject>
#include <map>
#include <optional>

struct BackNotice;

// The desktop's notification service (org.freedesktop.Notifications over D-Bus), for a
// desktop without a tray. Clicking a notice tells whom it was about.
class DesktopNotifications : public QObject {
  Q_OBJECT
 public:
  explicit DesktopNotifications(QObject* parent);
  // False when there is no such service (or the program was built without D-Bus).
  bool show(const BackNotice& notice);
  // New messages, with the actions Read and Later; false as above.
  bool showMessages(const QString& text);

 signals:
  void clicked(int userId);
  // Read was chosen on a notice of new messages (or the notice itself clicked).
  void readMessagesChosen();
  // The service took the call but did not show the notice: it must be told another way.
  void failed(int userId, const QString& text);

 private Q_SLOTS:
  void onActionInvoked(uint id, const QString& action);

 private:
  std::map<uint, int> m_shown;  // notification id -> user; 0: new messages
  bool notify(const QString& text, const QStringList& actions, int userId);
  bool m_listening = false;
  // Whether the bus offers the service, asked once: asking waits on the bus.
  std::optional<bool> m_offered;
};
