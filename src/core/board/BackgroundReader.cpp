#include "core/board/BackgroundReader.h"

#include <QScopeGuard>
#include <QTimer>
#include <algorithm>

#include "core/platform/AppError.h"
#include "core/sql/SqlDatabase.h"

BackgroundReader::BackgroundReader(QObject* parent)
    : QObject(parent), m_worker(QStringLiteral("BoardReader")) {
  qRegisterMetaType<BoardSnapshot>();
  // The listening socket goes with the connection it belongs to.
  m_worker.setOnReopen([this] {
    if (m_notifier) dropNotifier();
    m_watched.clear();
  });
}

void BackgroundReader::setReadOnly(bool on) {
  // Nothing runs on the thread yet.
  m_worker.db().setReadOnly(on);
}

BackgroundReader::~BackgroundReader() = default;

bool BackgroundReader::read(const QString& path, const BoardRequest& request) {
  if (m_reading) return false;
  m_reading = true;
  readOn(
      path, request, true,
      [this](const BoardSnapshot& s) {
        m_reading = false;
        emit snapshotRead(s);
      },
      [this](const AppError& e) {
        m_reading = false;
        emit readFailed(e);
      });
  return true;
}

void BackgroundReader::readFor(const QString& path, const BoardRequest& request,
                               std::function<void(const BoardSnapshot&)> done,
                               std::function<void(const AppError&)> failed) {
  readOn(path, request, false, std::move(done), std::move(failed));
}

void BackgroundReader::readOn(const QString& path, const BoardRequest& request, bool background,
                              std::function<void(const BoardSnapshot&)> done,
                              std::function<void(const AppError&)> failed) {
  m_worker.run(
      this, path,
      [this, request, background](SqlDatabase& db) {
        // A statement that lost the connection closed it: listening starts again.
        const auto listening = qScopeGuard([this] { checkListening(); });
        BoardSnapshot s = ReadBoard(db, request);
        if (background) ++m_readsDone;
        // A read may have taken in notifications the socket will not signal again.
        drainPushes();
        return s;
      },
      std::move(done), std::move(failed));
}

namespace {
constexpr int kFirstRetryMs = 1000;
constexpr int kLastRetryMs = 30000;
}  // namespace

void BackgroundReader::watch(const QString& location) {
  m_worker.post([this, location] {
    if (location == m_watched && m_notifier) return;
    listenOn(location);
  });
}

void BackgroundReader::listenOn(const QString& location) {
  if (m_notifier) dropNotifier();
  try {
    m_worker.follow(location);
    m_watched = location;
    if (!m_worker.db().engine().capabilities().pushes) return;
    // Listening first: what commits from here on is told, and the catch-up below reads
    // what committed before.
    m_worker.db().engine().listen({QStringLiteral("journal"), QStringLiteral("messages")});
    const int socket = m_worker.db().engine().pushSocket();
    m_notifier = new QSocketNotifier(socket, QSocketNotifier::Read, m_worker.context());
    QObject::connect(m_notifier, &QSocketNotifier::activated, m_worker.context(),
                     [this] { onSocket(); });
    m_listening = true;
    const bool restored = m_retryMs != 0;
    m_retryMs = 0;
    QMetaObject::invokeMethod(this, [this, restored] {
      if (restored) emit pushRestored();
      emit pushed(true, true);
    });
  } catch (const AppError& e) {
    if (!m_worker.db().engine().capabilities().pushes) return;
    const QString message = e.message();
    if (m_retryMs == 0)
      QMetaObject::invokeMethod(this, [this, message] { emit pushLost(message); });
    retryLater();
  }
}

void BackgroundReader::dropNotifier() {
  // Its socket may be closed already: it must not be watched again.
  m_listening = false;
  m_notifier->setEnabled(false);
  m_notifier->deleteLater();
  m_notifier = nullptr;
}

void BackgroundReader::checkListening() {
  // A statement that lost the connection closed it; the board was told by the read's
  // failure, so only the listening starts again.
  if (!m_notifier || m_worker.db().isOpen()) return;
  dropNotifier();
  retryLater();
}

void BackgroundReader::onSocket() {
  QStringList arrived;
  if (!m_worker.db().engine().takePushes(arrived)) {
    dropNotifier();
    //: %1 names the database, as "the PostgreSQL server host:5432/office".
    const QString message = tr("The connection to %1 was lost.").arg(m_worker.db().describe());
    QMetaObject::invokeMethod(this, [this, message] { emit pushLost(message); });
    retryLater();
    return;
  }
  const bool journal = arrived.contains(QStringLiteral("journal"));
  const bool messages = arrived.contains(QStringLiteral("messages"));
  if (journal || messages)
    QMetaObject::invokeMethod(this, [this, journal, messages] { emit pushed(journal, messages); });
}

void BackgroundReader::drainPushes() {
  if (!m_notifier) return;
  onSocket();
}

void BackgroundReader::retryLater() {
  m_retryMs = m_retryMs == 0 ? kFirstRetryMs : std::min(m_retryMs * 2, kLastRetryMs);
  QTimer::singleShot(m_retryMs, m_worker.context(), [this] {
    if (!m_notifier) listenOn(m_watched);
  });
}
