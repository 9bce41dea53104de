#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>

class BoardRefresher;
class QWidget;
class Session;

// File > Settings > "Create new database": makes a new shared file from DB.ENC where the
// user chooses, points the client at it and connects again.
class NewDatabaseCommand {
  Q_DECLARE_TR_FUNCTIONS(NewDatabaseCommand)

 public:
  NewDatabaseCommand(Session& session, BoardRefresher& refresher, QWidget& window,
                     std::function<void()> reconnect);
  void CreateNewDatabase();
  // File > Settings > "Create configuration file": config.txt beside the executable.
  static void CreateConfigurationFile();

 private:
  // False when the file stays: another client is using it, or the system refused.
  bool deleteForReplacement(const QString& path);
  Session& m_session;
  BoardRefresher& m_refresher;
  QWidget& m_window;
  std::function<void()> m_reconnect;
};
