#pragma once

#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#include "core/platform/AppError.h"

class QTimer;
class SqlDatabase;

// The one way the program runs database work off the window's thread: a thread with a
// connection of its own. Work is posted to the thread and runs there in turn, now or after
// a pause; a job names the location it works on and finds the connection pointed there
// (the engine follows a file replaced under the path by itself). The connection can be
// given back when idle, and a wait for another client's lock ends at once on shutdown.
class DatabaseWorker {
 public:
  explicit DatabaseWorker(const QString& name);
  // A wait for another client's lock under way gives up at once; the thread ends and what
  // was posted but did not run is dropped.
  ~DatabaseWorker();
  DatabaseWorker(const DatabaseWorker&) = delete;
  DatabaseWorker& operator=(const DatabaseWorker&) = delete;

  // Any thread.
  void post(std::function<void()> work);
  void postAfter(int ms, std::function<void()> work);
  // Runs `job` on the thread against `location`, then hands what it gave to `done`, or its
  // failure to `failed`, on `receiver`'s thread. The receiver must outlive the worker.
  template <class Job, class Done>
  void run(QObject* receiver, const QString& location, Job job, Done done,
           std::function<void(const AppError&)> failed) {
    runJob(
        receiver, location,
        [job = std::move(job), done = std::move(done)](SqlDatabase& db) mutable {
          return std::function<void()>([result = job(db), done]() mutable { done(result); });
        },
        std::move(failed));
  }
  // Gives the connection back once the work posted before has run; the next job opens it
  // again. A server counts every connection held at rest.
  void release();
  // Gives the connection back after `ms` without work; negative: never (the default).
  void setIdleCloseMs(int ms) { m_idleCloseMs = ms; }
  // Before the first work: told on the thread when the connection is closed to be pointed
  // at another location.
  void setOnReopen(std::function<void()> told) { m_onReopen = std::move(told); }
  // The object that lives on the thread: timers and notifiers of the work belong to it.
  QObject* context() const { return m_context; }

  // On the thread only (or before the first work, to set the connection up).
  SqlDatabase& db() { return *m_db; }
  // Points the connection at `location`, closed first when it pointed elsewhere. True when
  // it was closed for that.
  bool follow(const QString& location);

 private:
  using Deliver = std::function<void()>;
  void runJob(QObject* receiver, const QString& location, std::function<Deliver(SqlDatabase&)> job,
              std::function<void(const AppError&)> failed);
  void ran();  // on the thread, after each piece of work

  QThread m_thread;
  QObject* m_context = nullptr;
  QTimer* m_idle = nullptr;  // on the thread, made on first use
  std::atomic<int> m_idleCloseMs{-1};
  std::function<void()> m_onReopen;
  std::unique_ptr<SqlDatabase> m_db;
};
