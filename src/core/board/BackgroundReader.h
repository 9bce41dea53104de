#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <atomic>
#include <functional>

#include "core/board/BoardReader.h"
#include "core/sql/DatabaseWorker.h"

class AppError;

// Reads board snapshots on a thread of its own, through a connection of its own, so the
// window never waits on the shared file for a timed refresh. One read at a time; the
// answer comes back as a signal on the thread that owns this object.
class BackgroundReader : public QObject {
  Q_OBJECT
 public:
  explicit BackgroundReader(QObject* parent = nullptr);
  // A reader that writes nothing to the database (set before the first read or watch).
  void setReadOnly(bool on);
  ~BackgroundReader() override;

  // Starts a read of `path`; false while the previous read is still under way.
  bool read(const QString& path, const BoardRequest& request);
  bool isReading() const { return m_reading; }
  // A read of its own for a caller that waits for it (the user's own refresh): queued behind
  // the read under way, if any; told to `done` or `failed` on this object's thread.
  void readFor(const QString& path, const BoardRequest& request,
               std::function<void(const BoardSnapshot&)> done,
               std::function<void(const AppError&)> failed);
  // Listening for the database's pushes now (any thread may ask).
  bool isListening() const { return m_listening.load(); }
  // Background reads that have read the database, delivered or not yet (any thread may ask).
  int readsDone() const { return m_readsDone.load(); }

  // A database that pushes its changes (a server) is listened to on this reader's own
  // connection; the file pushes nothing. Any thread may call it again: it listens once per
  // location. A lost connection is tried again with growing pauses.
  void watch(const QString& location);

 signals:
  void snapshotRead(const BoardSnapshot& snapshot);
  void readFailed(const AppError& failure);
  // The database told of a committed change: of the journal, of messages, or both.
  void pushed(bool journal, bool messages);
  // The connection that listens was lost, and with it the pushes; and it is back (what was
  // pushed in between is lost: the board must be read whole).
  void pushLost(const QString& message);
  void pushRestored();

 private:
  bool m_reading = false;
  void readOn(const QString& path, const BoardRequest& request, bool background,
              std::function<void(const BoardSnapshot&)> done,
              std::function<void(const AppError&)> failed);

  // On the thread only.
  void listenOn(const QString& location);
  void onSocket();
  void drainPushes();
  void dropNotifier();
  void checkListening();
  void retryLater();
  QString m_watched;
  QSocketNotifier* m_notifier = nullptr;
  std::atomic<bool> m_listening{false};
  std::atomic<int> m_readsDone{0};
  int m_retryMs = 0;
  DatabaseWorker m_worker;  // last: it ends before the rest goes
};
