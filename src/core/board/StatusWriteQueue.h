#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <memory>

class SqlDatabase;

// One status change as the user asked for it.
struct StatusChange {
  int userId = 0;
  int stateId = 0;
  QDateTime outTime;
  QDateTime inTime;
  bool available = true;
  QString note;
};
Q_DECLARE_METATYPE(StatusChange)

// Writes the status changes the user asked for on a thread of its own, through a
// connection of its own, so the window never waits on the shared file for them. Changes
// land in the order they were queued, one at a time. A change is never dropped because the
// file is busy: it waits its turn among every client's writers, and tries again after a
// wait that gave out, until it lands. Any other failure (a file removed or that cannot be
// written) drops that change and is told once. Signals come on the owner's thread.
class StatusWriteQueue : public QObject {
  Q_OBJECT
 public:
  explicit StatusWriteQueue(QObject* parent = nullptr);
  // Changes not landed yet are given up; a wait in progress ends at once.
  ~StatusWriteQueue() override;

  void enqueue(const QString& path, const StatusChange& change);
  // Queued and neither landed nor failed yet.
  int pending() const { return m_pending; }
  bool isWaiting() const { return m_waiting; }
  // How long one try waits for the file before it is tried again; negative: no limit.
  void setTryLimitMs(int ms) { m_tryLimitMs = ms; }
  // Tries that gave up on a busy file and were tried again, since the start.
  int retries() const { return m_retries; }

 signals:
  // A change waits for the file (true) or no longer does (false).
  void waitingChanged(bool waiting);
  void landed(const StatusChange& change);
  // `repeated`: the failure before this one had the same cause, with nothing landed in
  // between; it was already told.
  void failed(const StatusChange& change, const QString& message, const QString& origin,
              const QString& typeName, bool repeated);

 private:
  void write(const QString& path, const StatusChange& change);  // on the thread
  void setWaiting(bool waiting);                                // on the thread
  void finished();                                              // on the owner's thread

  QThread m_thread;
  QObject* m_context = nullptr;       // lives on the thread
  std::unique_ptr<SqlDatabase> m_db;  // used on the thread only
  std::atomic<bool> m_stopping{false};
  std::atomic<int> m_tryLimitMs{-1};
  std::atomic<int> m_retries{0};
  bool m_threadWaiting = false;  // on the thread
  QString m_lastFailure;         // on the thread: the cause told last
  int m_pending = 0;
  bool m_waiting = false;
};
