#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

#include "core/platform/FileIdentity.h"
#include "core/sql/WriterQueue.h"

struct sqlite3;

// One connection to a database file. It opens lazily, on the first statement after the
// file name was set, so pointing it at a path never fails; the statement that needs it
// reports what is wrong with the file.
class SqlDatabase {
 public:
  SqlDatabase() = default;
  ~SqlDatabase();
  SqlDatabase(const SqlDatabase&) = delete;
  SqlDatabase& operator=(const SqlDatabase&) = delete;

  void setFileName(const QString& path);
  const QString& fileName() const { return fileName_; }
  // A creation connection makes the file when missing and holds it exclusively.
  void setCreationMode(bool on) { creationMode_ = on; }

  void close();
  bool isOpen() const { return db_ != nullptr; }

  // Runs every statement of the text in order, all of it or none of it.
  void execScript(const QString& sql);

  bool inTransaction();

  // How long a statement waits for another client's lock before it fails (SqlBusyError);
  // a negative time waits until cancelWaits(). A writer first waits for its turn in the
  // queue of every client's writers (a lock beside the file that is granted in order),
  // then for the engine's lock, each for up to this long.
  void setBusyTimeoutMs(int ms) { busyTimeoutMs_ = ms; }
  int busyTimeoutMs() const { return busyTimeoutMs_; }
  // Called on the connection's thread: when a statement starts waiting for a lock, over
  // and over while it waits (a window keeps painting here), and when the wait is over.
  // No statement may run on this connection from inside them.
  struct WaitHooks {
    std::function<void()> started;
    std::function<void()> waiting;
    std::function<void()> ended;
  };
  void setWaitHooks(WaitHooks hooks) { hooks_ = std::move(hooks); }
  bool isWaiting() const { return waiting_; }
  // Any thread: a statement waiting for a lock gives up at once, and so do later ones
  // until resumeWaits().
  void cancelWaits() { cancelled_ = true; }
  void resumeWaits() { cancelled_ = false; }

  // False when the path no longer names the file this connection has open (it was
  // deleted, or replaced by another file); true while closed.
  bool stillNamesOpenFile() const;
  // The file this connection has open; none while closed.
  const std::optional<FileIdentity>& openFile() const { return identity_; }

 private:
  friend class SqlAccess;
  sqlite3* handle();  // opens on first use; throws AppError
  void open();
  static int onBusy(void* self, int count);
  void startWait();
  bool keepWaiting(std::chrono::steady_clock::time_point since);
  void endWait();
  // Begins a write transaction with `begin`, in this connection's turn among the writers.
  void beginWrite(sqlite3* db, const char* begin);
  // Ends the transaction with `sql` (COMMIT or ROLLBACK); returns the engine's answer.
  int endWrite(sqlite3* db, const char* sql);
  // Passes the turn on once no transaction is open any more.
  void releaseTurnIfDone();
  QString fileName_;
  bool creationMode_ = false;
  sqlite3* db_ = nullptr;
  std::optional<FileIdentity> identity_;
  WriterQueue::Turn turn_;
  int busyTimeoutMs_ = 30000;
  WaitHooks hooks_;
  bool waiting_ = false;
  std::chrono::steady_clock::time_point waitStart_;
  std::atomic<bool> cancelled_{false};
};
