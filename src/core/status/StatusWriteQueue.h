#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "core/sql/DatabaseWorker.h"
#include "core/status/StatusChange.h"
#include "core/status/StatusOutbox.h"

class AppError;
class SqlDatabase;

// Writes the status changes the user asked for on a database worker of its own, so the
// window never waits on the database for them. Changes land
// in the order they were queued, one at a time, and none is lost:
// - a busy database (another client's lock, a deadlock) is waited out, try after try;
// - an unreachable one (a lost connection, a server that restarts, a shared file that is
//   not there) holds the change, tried again with growing pauses until it is back; a newer
//   change of the same user made meanwhile replaces it;
// - a change the database refuses for good is given up and told, each one.
// Every change waits in the outbox file from the moment it is queued until it landed or was
// given up, so a quit, a logout or a crash loses none: the next start sends it, unless the
// user's status was changed elsewhere after it was made.
// Signals come on the owner's thread.
class StatusWriteQueue : public QObject {
  Q_OBJECT
 public:
  explicit StatusWriteQueue(QObject* parent = nullptr);
  // Stops at once; a wait under way ends. Changes not landed stay in the outbox.
  ~StatusWriteQueue() override;

  // Where changes wait on disk; set before the first change. Empty: in memory only.
  void setOutboxFile(const QString& path);
  bool keepsOnDisk() const { return !m_outbox.path().isEmpty(); }
  // Whether what waits is in the outbox file as it stands: false once a save failed, until
  // one succeeds again.
  bool isKeptOnDisk() const { return keepsOnDisk() && m_saved; }
  QString outboxFile() const { return m_outbox.path(); }
  // Where a damaged outbox found at setOutboxFile was set aside; empty when none was.
  QString damagedOutbox() const { return m_damagedOutbox; }
  void enqueue(const QString& location, const StatusChange& change);
  // Queues the changes an earlier run of the program kept for this location; each is
  // checked against the database before it is sent. Those for other locations stay kept.
  // A change of someone other than `localUserId` is sent only for an administrator; any other
  // is dropped and told (notSent): the outbox is not this user's to send.
  void resumeKept(const QString& location, int localUserId = 0, bool administrator = true);
  // The office moved from `from` to `to`: what waits for the one, queued or kept, is sent
  // to the other, and tried now.
  void relocate(const QString& from, const QString& to);
  // Queued and neither landed nor given up yet.
  int pending() const { return m_pending; }
  bool isWaiting() const { return m_waiting; }
  // The database cannot be reached: the changes wait for it.
  bool isHeld() const { return m_held; }
  // The newest change of this user not landed yet.
  std::optional<StatusChange> pendingFor(int userId) const;
  // How long one try waits for a lock before it is tried again; negative: no limit.
  void setTryLimitMs(int ms) { m_tryLimitMs = ms; }
  // After an unreachable database, the first pause before the next try; it doubles up to
  // the longest.
  void setHeldPausesMs(int firstMs, int longestMs) {
    m_firstPauseMs = firstMs;
    m_longestPauseMs = longestMs;
  }
  // A connection that wrote nothing for this long is given back (the server counts it).
  void setIdleCloseMs(int ms) { m_worker.setIdleCloseMs(ms); }
  // Tries that gave up on a busy database and were tried again, since the start.
  int retries() const { return m_retries; }
  // The database was seen to be back: a held change is tried again now.
  void retryNow();

 signals:
  // A change waits for another client's lock (true) or no longer does (false).
  void waitingChanged(bool waiting);
  // The database cannot be reached and the changes wait for it (with why), or it is back.
  void heldChanged(bool held, const QString& message);
  void landed(const StatusChange& change);
  // Refused for good: the change is given up.
  void failed(const StatusChange& change, const QString& message, const QString& origin,
              const QString& typeName);
  // A change kept from an earlier run was not sent: the status was changed elsewhere since.
  void overtaken(const StatusChange& change);
  // A change kept from an earlier run was someone else's, which this user may not set.
  void notSent(const StatusChange& change);
  // What waits changed: a change was queued, replaced, landed or given up.
  void queueChanged();

 private:
  struct Item {
    quint64 seq = 0;
    StatusOutbox::Kept kept;
    bool fromEarlierRun = false;
  };
  enum class Outcome { Landed, Busy, Unreachable, Refused, Overtaken, AlreadyLanded };

  // Has the front change tried on the worker's thread now, cutting a pause short.
  void kick();
  // On the thread: tries the front change and sees to the next try.
  void pump();
  // On the thread; `drawn` gets the journal id a landed change wrote, when known.
  Outcome write(const Item& item, AppError* failure, qint64* drawn);
  // A change of the user landed with journal row `id`: the user's later changes were made
  // after it, so it is never taken for a change made elsewhere. Under m_mutex.
  void ownRowLanded(const QString& location, int userId, qint64 id);
  void finish(quint64 seq);                         // on the thread, under m_mutex
  void saveLocked();                                // under m_mutex
  void setWaiting(bool waiting);                    // on the thread
  void setHeld(bool held, const QString& message);  // on the thread
  void told(const std::function<void()>& f);        // runs f on the owner's thread

  StatusOutbox m_outbox;
  QString m_damagedOutbox;
  mutable std::mutex m_mutex;
  std::deque<Item> m_items;                  // under m_mutex
  std::vector<StatusOutbox::Kept> m_others;  // kept for other locations, under m_mutex
  quint64 m_nextSeq = 1;                     // under m_mutex
  // The journal row of each user's newest landed change, per location, under m_mutex.
  std::map<std::pair<QString, int>, qint64> m_ownRows;
  quint64 m_inFlight = 0;  // the item being written, under m_mutex
  bool m_holding = false;  // the last try found the database unreachable, under m_mutex
  std::atomic<bool> m_stopping{false};
  std::atomic<bool> m_saved{true};  // the last save of the outbox succeeded
  std::atomic<int> m_tryLimitMs{-1};
  std::atomic<int> m_firstPauseMs{250};
  std::atomic<int> m_longestPauseMs{5000};
  std::atomic<int> m_retries{0};
  std::atomic<bool> m_pumpPosted{false};
  int m_pauseMs = 0;             // on the thread: before the next try
  quint64 m_pauseGen = 0;        // on the thread: a pause cut short by a kick is not kept
  bool m_threadWaiting = false;  // on the thread
  bool m_threadHeld = false;     // on the thread
  int m_pending = 0;             // on the owner's thread
  bool m_waiting = false;
  bool m_held = false;
  DatabaseWorker m_worker;  // last: it ends before the rest goes
};
