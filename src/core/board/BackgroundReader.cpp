#include "core/board/BackgroundReader.h"

#include <QTimer>
#include <algorithm>

#include "core/platform/AppError.h"
#include "core/sql/SqlDatabase.h"

BackgroundReader::BackgroundReader(QObject* parent)
    : QObject(parent), m_worker(QStringLiteral("BoardReader")) {
  qRegisterMetaType<BoardSnapshot>();
}

void BackgroundReader::setReadOnly(bool on) {
  // Nothing runs on the thread yet.
  m_worker.db().setReadOnly(on);
}

BackgroundReader::~BackgroundReader() = default;

bool BackgroundReader::read(const QString& path, const BoardRequest& request) {
  if (m_reading) return false;
  m_reading = true;
  m_worker.post([this, path, request] {
    try {
      // A path that names another file than the one open (deleted, replaced) is opened
      // anew; the request's file identity tells the reader whether to read it whole.
      if (m_worker.db().fileName() != path || !m_worker.db().stillNamesOpenFile()) {
        if (m_notifier) dropNotifier();  // its socket goes with the connection
        m_watched.clear();
        m_worker.follow(path);
      }
      BoardSnapshot s = ReadBoard(m_worker.db(), request);
      ++m_readsDone;
      // A read may have taken in notifications the socket will not signal again.
      drainPushes();
      checkListening();
      QMetaObject::invokeMethod(this, [this, s = std::move(s)] {
        m_reading = false;
        emit snapshotRead(s);
      });
    } catch (const AppError& e) {
      checkListening();
      QMetaObject::invokeMethod(this, [this, e] {
        m_reading = false;
        emit readFailed(e);
      });
    } catch (const std::exception& e) {
      const QString m = QString::fromLocal8Bit(e.what());
      QMetaObject::invokeMethod(this, [this, m] {
        m_reading = false;
        emit readFailed(AppError(m));
      });
    }
  });
  return true;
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
  m_watched = location;
  try {
    m_worker.follow(location);
    if (!m_worker.db().engine().pushes()) return;
    // Listening first: what commits from here on is told, and the catch-up below reads
    // what committed before.
    m_worker.db().engine().listen();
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
    if (!m_worker.db().engine().pushes()) return;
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
  SqlEngine::Pushes arrived;
  if (!m_worker.db().engine().takePushes(arrived)) {
    dropNotifier();
    //: %1 names the database, as "the PostgreSQL server host:5432/office".
    const QString message = tr("The connection to %1 was lost.").arg(m_worker.db().describe());
    QMetaObject::invokeMethod(this, [this, message] { emit pushLost(message); });
    retryLater();
    return;
  }
  const bool journal = arrived.journal;
  const bool messages = arrived.messages;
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
