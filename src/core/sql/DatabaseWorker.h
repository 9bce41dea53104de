#pragma once

#include <QObject>
#include <QThread>
#include <functional>
#include <memory>

class SqlDatabase;

// A thread with a connection of its own, so the window never waits on the database for
// what runs there. Work is posted to the thread and runs there in turn; the worker's
// owner hears back through its own queued calls.
class DatabaseWorker {
 public:
  explicit DatabaseWorker(const QString& name);
  // A wait for another client's lock under way gives up at once; the thread ends.
  ~DatabaseWorker();
  DatabaseWorker(const DatabaseWorker&) = delete;
  DatabaseWorker& operator=(const DatabaseWorker&) = delete;

  // Any thread.
  void post(std::function<void()> work);
  // The object that lives on the thread: timers and notifiers of the work belong to it.
  QObject* context() const { return m_context; }

  // On the thread only.
  SqlDatabase& db() { return *m_db; }
  // Points the connection at `location`, opened anew when it names another one or, for a
  // file, one deleted or replaced under the path. True when it was closed for that.
  bool follow(const QString& location);

 private:
  QThread m_thread;
  QObject* m_context = nullptr;
  std::unique_ptr<SqlDatabase> m_db;
};
