/*
 * Moves status writes off the owner's thread: enqueue posts each change to m_context, which lives
 * on m_thread, so write runs there one change at a time in the order posted, on m_db, a connection
 * of its own. A busy engine only makes write pause and try again; any other error ends that
 * change. The outcome is posted back to the owner's thread, where finished lowers m_pending before
 * landed or failed is emitted.
 */
#include "core/board/StatusWriteQueue.h"

#include "core/board/StatusWriter.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/engine/SqlBusyError.h"

namespace {
// After a try that gave up on a busy file (not in the writers' queue: the engine itself
// answered busy), a short pause before the next.
constexpr unsigned long kRetryPauseMs = 20;
}  // namespace

StatusWriteQueue::StatusWriteQueue(QObject* parent)
    : QObject(parent), m_context(new QObject), m_db(std::make_unique<SqlDatabase>()) {
  qRegisterMetaType<StatusChange>();
  SqlDatabase::WaitHooks hooks;
  // Only the start of a wait is hooked; write clears the waiting mark itself once a change lands
  // or fails.
  hooks.started = [this] { setWaiting(true); };
  m_db->setWaitHooks(std::move(hooks));
  m_thread.setObjectName(QStringLiteral("StatusWriter"));
  m_context->moveToThread(&m_thread);
  // m_context is deleted on its own thread once that thread's loop has ended.
  connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
  m_thread.start();
}

StatusWriteQueue::~StatusWriteQueue() {
  // Stopping is set first so queued writes return at once, cancelWaits ends a wait already
  // blocked, and only then can quit and wait finish.
  m_stopping = true;
  m_db->cancelWaits();
  m_thread.quit();
  m_thread.wait();
}

void StatusWriteQueue::enqueue(const QString& path, const StatusChange& change) {
  ++m_pending;
  QMetaObject::invokeMethod(m_context, [this, path, change] { write(path, change); });
}

void StatusWriteQueue::write(const QString& path, const StatusChange& change) {
  // A change reached after stopping emits nothing, so it is never counted off m_pending.
  if (m_stopping) return;
  QString message, origin, typeName;
  bool landedOk = false;
  while (!m_stopping) {
    try {
      // The write itself follows a file replaced under the path and refuses a deleted
      // one, so a change never lands in a file nobody reads.
      if (m_db->fileName() != path) {
        m_db->close();
        m_db->setFileName(path);
      }
      // The limit is read again for every try, so a new setTryLimitMs value takes effect from the
      // next try.
      m_db->setBusyTimeoutMs(m_tryLimitMs);
      StatusWriter(*m_db).write(change.userId, change.stateId, change.outTime, change.inTime,
                                change.available, change.note);
      landedOk = true;
      break;
    } catch (const SqlBusyError&) {
      if (m_stopping) return;
      ++m_retries;
      QThread::msleep(kRetryPauseMs);
    } catch (const AppError& e) {
      message = e.message();
      origin = e.origin();
      typeName = e.typeName();
      break;
    } catch (const std::exception& e) {
      message = origin = QString::fromLocal8Bit(e.what());
      typeName = QStringLiteral("Exception");
      break;
    }
  }
  if (m_stopping) return;
  setWaiting(false);
  if (landedOk) {
    m_lastFailure.clear();
    QMetaObject::invokeMethod(this, [this, change] {
      finished();
      emit landed(change);
    });
    return;
  }
  // Cleared on every landing, so a second failure from the same origin with nothing landed between
  // them is reported with repeated true.
  const bool repeated = origin == m_lastFailure;
  m_lastFailure = origin;
  QMetaObject::invokeMethod(this, [=, this] {
    finished();
    emit failed(change, message, origin, typeName, repeated);
  });
}

void StatusWriteQueue::setWaiting(bool waiting) {
  // Only real changes are posted; m_threadWaiting is the thread's copy, m_waiting the one read on
  // the owner's thread.
  if (waiting == m_threadWaiting) return;
  m_threadWaiting = waiting;
  QMetaObject::invokeMethod(this, [this, waiting] {
    m_waiting = waiting;
    emit waitingChanged(waiting);
  });
}

void StatusWriteQueue::finished() {
  --m_pending;
}
