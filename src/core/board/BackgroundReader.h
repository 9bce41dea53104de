#pragma once

#include <QObject>
#include <QThread>
#include <memory>

#include "core/board/BoardReader.h"

class SqlDatabase;

// Reads board snapshots on a thread of its own, through a connection of its own, so the
// window never waits on the shared file for a timed refresh. One read at a time; the
// answer comes back as a signal on the thread that owns this object.
class BackgroundReader : public QObject {
  Q_OBJECT
 public:
  explicit BackgroundReader(QObject* parent = nullptr);
  ~BackgroundReader() override;

  // Starts a read of `path`; false while the previous read is still under way.
  bool read(const QString& path, const BoardRequest& request);
  bool isReading() const { return m_reading; }

 signals:
  void snapshotRead(const BoardSnapshot& snapshot);
  void readFailed(const QString& message, const QString& origin, const QString& typeName);

 private:
  QThread m_thread;
  QObject* m_context = nullptr;       // lives on the thread
  std::unique_ptr<SqlDatabase> m_db;  // used on the thread only
  bool m_reading = false;
};
