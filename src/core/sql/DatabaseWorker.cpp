/*
 * Runs posted work on a dedicated thread through a context object living there, so queued calls on
 * it execute in order on that thread. runJob first points the connection at the job's location,
 * then hands a result or an AppError back by invoking on the receiver. After each piece of work,
 * ran rearms an optional idle timer that closes the connection.
 */
#include "core/sql/DatabaseWorker.h"

#include <QTimer>

#include "core/sql/SqlDatabase.h"

DatabaseWorker::DatabaseWorker(const QString& name)
    : m_context(new QObject), m_db(std::make_unique<SqlDatabase>()) {
  m_thread.setObjectName(name);
  m_context->moveToThread(&m_thread);
  // The context is deleted on the thread once its event loop has ended.
  QObject::connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
  m_thread.start();
}

DatabaseWorker::~DatabaseWorker() {
  // Waits are cancelled before quit; otherwise a job blocked on a lock would keep wait() from
  // returning.
  m_db->cancelWaits();
  m_thread.quit();
  m_thread.wait();
}

void DatabaseWorker::post(std::function<void()> work) {
  // Queued even from the thread itself: work never runs inside the work that posts it.
  QMetaObject::invokeMethod(
      m_context,
      [this, work = std::move(work)] {
        work();
        ran();
      },
      Qt::QueuedConnection);
}

void DatabaseWorker::postAfter(int ms, std::function<void()> work) {
  // The timer is started on the thread, whichever thread asks.
  QMetaObject::invokeMethod(
      m_context,
      [this, ms, work = std::move(work)] {
        QTimer::singleShot(ms, m_context, [this, work] {
          work();
          ran();
        });
      },
      Qt::QueuedConnection);
}

void DatabaseWorker::runJob(QObject* receiver, const QString& location,
                            std::function<Deliver(SqlDatabase&)> job,
                            std::function<void(const AppError&)> failed) {
  post([this, receiver, location, job = std::move(job), failed = std::move(failed)] {
    Deliver deliver;
    try {
      follow(location);
      deliver = job(*m_db);
    } catch (const AppError& e) {
      QMetaObject::invokeMethod(receiver, [failed, e] { failed(e); });
      return;
    } catch (const std::exception& e) {
      // Any other exception becomes an AppError carrying its message, so failed sees one type.
      const AppError failure(QString::fromLocal8Bit(e.what()));
      QMetaObject::invokeMethod(receiver, [failed, failure] { failed(failure); });
      return;
    }
    // deliver holds the result and calls done on the receiver's thread.
    QMetaObject::invokeMethod(receiver, std::move(deliver));
  });
}

void DatabaseWorker::release() {
  post([this] { m_db->close(); });
}

void DatabaseWorker::ran() {
  const int ms = m_idleCloseMs.load();
  // A negative setting or a closed connection arms nothing; otherwise each run restarts the
  // countdown.
  if (ms < 0 || !m_db->isOpen()) return;
  if (!m_idle) {
    m_idle = new QTimer(m_context);
    m_idle->setSingleShot(true);
    QObject::connect(m_idle, &QTimer::timeout, m_context, [this] { m_db->close(); });
  }
  m_idle->start(ms);
}

bool DatabaseWorker::follow(const QString& location) {
  if (m_db->location() == location) return false;
  m_db->close();
  // Told after the close and before the new location is set.
  if (m_onReopen) m_onReopen();
  m_db->setLocation(location);
  return true;
}
