#pragma once

#include <QObject>

#include "core/rollcall/RollCall.h"
#include "core/sql/DatabaseWorker.h"

// Takes roll calls on a thread of its own, through a connection of its own, so the window
// that shows them never waits on the shared file. One read at a time; the answer comes back
// as a signal on the thread that owns this object.
class RollCallReader : public QObject {
  Q_OBJECT
 public:
  explicit RollCallReader(QObject* parent = nullptr);
  ~RollCallReader() override;

  // Starts a read of `location`; false while the previous read is still under way.
  bool read(const QString& location, const QDateTime& taken);
  bool isReading() const { return m_reading; }
  // Gives the connection back once the read under way, if any, has ended; the next read
  // opens it again. A server counts every connection held at rest.
  void release();

 signals:
  void listRead(const RollCallList& list);
  void readFailed(const QString& message);

 private:
  bool m_reading = false;
  DatabaseWorker m_worker;  // last: it ends before the rest goes
};
