#pragma once

#include <QEventLoop>
#include <QString>

#include "core/status/StatusWriteQueue.h"

// Writes status changes as a board's clicks do, through the window's own write queue (its
// thread, its connection, its waits and tries again), and waits for each to land. Lives on
// the thread that calls it, which needs no event loop of its own.
class ClickWriter {
 public:
  ClickWriter();
  // Empty when the change landed; otherwise why not. A database that cannot be reached
  // holds the change in the queue: for a load, that is a failure too.
  QString write(const QString& location, const StatusChange& change);

 private:
  StatusWriteQueue m_queue;
  QEventLoop m_loop;
  QString m_failure;
};
