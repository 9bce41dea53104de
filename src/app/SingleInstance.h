#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include "core/platform/PrivateFolder.h"

// One running copy per user: a lock file and a local server in a folder of the user's own
// (mode 0700), which a second copy asks to bring the running one forward. A lock left by
// a copy that was killed is taken over (its process no longer runs, or it was killed
// before it could write its name into the lock). No other local user
// can take the server's name or hold the lock: the folder is refused when it is not
// private, and the program then runs without a guard rather than not at all.
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  enum class Outcome { First, AlreadyRunning, Undetectable };
  // `key` names the lock and the server inside `folder`, which is made when missing.
  explicit SingleInstance(const QString& key = defaultKey(),
                          const QString& folder = PrivateFolder::defaultPath());
  ~SingleInstance() override;
  // First: this copy runs and listens. AlreadyRunning: another copy holds the lock, this
  // one should end. Undetectable: the folder is not private or cannot hold the lock or
  // the server (problem() says why); this copy runs without a guard.
  Outcome start();
  // After AlreadyRunning: asks the running copy to come forward, waiting at most two
  // seconds for a copy that hangs.
  void askRunningCopyForward();
  // The program's start: false when another copy runs, after telling the user and then
  // bringing that copy forward; true when this copy runs, warned when unguarded.
  bool admit();
  const QString& folder() const { return m_folder; }
  const QString& problem() const { return m_problem; }

  static QString defaultKey();

 signals:
  // A second copy was started and asks this one to come forward.
  void comeForward();

 private:
  QString socketPath() const;
  bool unfilledLockLeftBehind() const;
  bool takeOverUnfilledLock();
  QString m_key;
  QString m_folder;
  QString m_problem;
  QLockFile m_lock;
  QLocalServer m_server;
};
