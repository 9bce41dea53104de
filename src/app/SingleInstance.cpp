#include "app/SingleInstance.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

#include "core/platform/SystemNames.h"
#include "gui/seams/Prompts.h"

namespace {
constexpr int kAnswerWaitMs = 2000;
// A copy fills its lock file a moment after making it. One that still names no process
// after this long belongs to a copy killed in that moment, and would otherwise stop
// every later start.
constexpr qint64 kUnfilledLockAgeMs = 10000;
}  // namespace

QString SingleInstance::defaultKey() {
  QString user = SystemNames::userName();
  if (user.isEmpty()) user = QStringLiteral("user");
  return QStringLiteral("pellora-") + user;
}

SingleInstance::SingleInstance(const QString& key, const QString& folder)
    : m_key(key), m_folder(folder), m_lock(QDir(folder).filePath(key + QStringLiteral(".lock"))) {
  // Age says nothing: a copy may run for weeks. Only a lock whose process is gone is stale.
  m_lock.setStaleLockTime(0);
  connect(&m_server, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* peer = m_server.nextPendingConnection()) {
      connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      emit comeForward();
    }
  });
}

SingleInstance::~SingleInstance() {
  m_server.close();
  m_lock.unlock();
}

QString SingleInstance::socketPath() const {
  // A full path: a bare name would put the socket in the shared temp folder.
  return QDir(m_folder).filePath(m_key);
}

SingleInstance::Outcome SingleInstance::start() {
  m_problem = PrivateFolder::ensure(m_folder);
  if (!m_problem.isEmpty()) return Outcome::Undetectable;
  if (!m_lock.tryLock(0) && !takeOverUnfilledLock()) {
    if (m_lock.error() == QLockFile::LockFailedError) return Outcome::AlreadyRunning;
    //: Why the folder cannot hold the guard; "it" is the folder.
    m_problem = tr("the lock file cannot be written in it");
    return Outcome::Undetectable;
  }
  QLocalServer::removeServer(socketPath());  // one left by a killed copy
  m_server.setSocketOptions(QLocalServer::UserAccessOption);
  if (!m_server.listen(socketPath())) {
    // A copy that cannot be reached must not hold the lock: the next start would wait
    // for an answer that never comes.
    //: Why the folder cannot hold the guard; "it" is the folder, %1 the system's reason.
    m_problem = tr("the program cannot listen in it (%1)").arg(m_server.errorString());
    m_lock.unlock();
    return Outcome::Undetectable;
  }
  return Outcome::First;
}

bool SingleInstance::unfilledLockLeftBehind() const {
  qint64 pid = 0;
  QString host, app;
  if (m_lock.getLockInfo(&pid, &host, &app)) return false;
  const QFileInfo file(m_lock.fileName());
  // Either way from now: a clock set back must not keep the lock for good.
  return file.exists() &&
         qAbs(file.lastModified().msecsTo(QDateTime::currentDateTime())) > kUnfilledLockAgeMs;
}

bool SingleInstance::takeOverUnfilledLock() {
  // Two copies starting at once must not both remove the old lock, the second removing the
  // first one's new lock: the one that holds the remover's lock (as QLockFile's own) looks
  // again and takes over.
  QLockFile remover(m_lock.fileName() + QStringLiteral(".rmlock"));
  return remover.tryLock(0) && unfilledLockLeftBehind() && m_lock.removeStaleLockFile() &&
         m_lock.tryLock(0);
}

void SingleInstance::askRunningCopyForward() {
  QLocalSocket running;
  running.connectToServer(socketPath());
  if (!running.waitForConnected(kAnswerWaitMs)) return;
  running.write("forward\n");
  running.waitForBytesWritten(kAnswerWaitMs);
  running.disconnectFromServer();
}

bool SingleInstance::admit() {
  switch (start()) {
    case Outcome::AlreadyRunning:
      // The message first: the copy that comes forward must not cover it.
      Prompts::show(MsgType::Information, MsgButtons::Ok, tr("\"Pellora\" was already started..."));
      askRunningCopyForward();
      return false;
    case Outcome::Undetectable:
      //: %2 says why, as "it is not a folder" or "other users can open it (mode 0755)".
      Prompts::show(MsgType::Warning, MsgButtons::Ok,
                    tr("The folder %1 cannot hold the guard against a second copy of Pellora: "
                       "%2. Pellora runs, but a second copy cannot be detected.")
                        .arg(m_folder, m_problem));
      return true;
    case Outcome::First:
      break;
  }
  return true;
}
