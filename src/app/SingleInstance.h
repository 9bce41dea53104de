#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

// One running copy per user: a lock file in the user's runtime folder and a local server
// that a second copy asks to bring the running one forward. A lock left by a copy that
// was killed is taken over (its process no longer runs).
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  enum class Outcome { First, AlreadyRunning, Undetectable };
  // `key` names the lock and the server; by default one per user.
  explicit SingleInstance(const QString& key = defaultKey(),
                          const QString& folder = defaultFolder());
  ~SingleInstance() override;
  // First: this copy runs. AlreadyRunning: the running copy was asked to come forward
  // (waiting at most two seconds for it), this one should end. Undetectable: the lock
  // folder cannot be written; this copy runs without a guard.
  Outcome start();
  const QString& folder() const { return m_folder; }

  static QString defaultKey();
  static QString defaultFolder();

 signals:
  // A second copy was started and asks this one to come forward.
  void comeForward();

 private:
  QString m_key;
  QString m_folder;
  QLockFile m_lock;
  QLocalServer m_server;
};
