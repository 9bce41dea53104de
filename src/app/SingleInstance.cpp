#include "app/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>

#include "core/platform/SystemNames.h"

namespace {
constexpr int kAnswerWaitMs = 2000;
}

QString SingleInstance::defaultKey() {
  QString user = SystemNames::userName();
  if (user.isEmpty()) user = QStringLiteral("user");
  return QStringLiteral("pellora-") + user;
}

QString SingleInstance::defaultFolder() {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return runtime.isEmpty() ? QDir::tempPath() : runtime;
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

SingleInstance::Outcome SingleInstance::start() {
  const QFileInfo place(m_folder);
  if (!place.isDir() || !place.isWritable()) return Outcome::Undetectable;
  if (m_lock.tryLock(0)) {
    QLocalServer::removeServer(m_key);  // one left by a killed copy
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(m_key);
    return Outcome::First;
  }
  if (m_lock.error() != QLockFile::LockFailedError) return Outcome::Undetectable;
  // Another copy holds the lock: ask it to come forward, but never wait long for a copy
  // that hangs.
  QLocalSocket running;
  running.connectToServer(m_key);
  if (running.waitForConnected(kAnswerWaitMs)) {
    running.write("forward\n");
    running.waitForBytesWritten(kAnswerWaitMs);
    running.disconnectFromServer();
  }
  return Outcome::AlreadyRunning;
}
