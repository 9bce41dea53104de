/*
 * Makes the queue's write blocking: write enqueues a change and runs a local event loop, which the
 * constructor's connections quit when the change lands, fails or is held.
 */
#include "ClickWriter.h"

ClickWriter::ClickWriter() {
  QObject::connect(&m_queue, &StatusWriteQueue::landed, &m_loop, &QEventLoop::quit);
  QObject::connect(
      &m_queue, &StatusWriteQueue::failed,
      [this](const StatusChange&, const QString& message, const QString&, const QString&) {
        m_failure = message;
        m_loop.quit();
      });
  QObject::connect(&m_queue, &StatusWriteQueue::heldChanged,
                   [this](bool held, const QString& message) {
                     if (!held) return;
                     m_failure = message;
                     m_loop.quit();
                   });
}

QString ClickWriter::write(const QString& location, const StatusChange& change) {
  // Cleared first, since landing quits the loop without setting a message.
  m_failure.clear();
  m_queue.enqueue(location, change);
  m_loop.exec();
  return m_failure;
}
