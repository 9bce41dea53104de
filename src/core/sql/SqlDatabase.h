#pragma once

#include <QCoreApplication>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include "core/platform/FileIdentity.h"
#include "core/sql/engine/SqlEngine.h"

// One connection to the board's database: the shared file, or a PostgreSQL server when the
// location is a `postgresql://` URI. It opens lazily, on the first statement after the
// location was set, so pointing it at a location never fails; the statement that needs it
// reports what is wrong.
class SqlDatabase {
  Q_DECLARE_TR_FUNCTIONS(SqlDatabase)

 public:
  SqlDatabase() = default;
  ~SqlDatabase();
  SqlDatabase(const SqlDatabase&) = delete;
  SqlDatabase& operator=(const SqlDatabase&) = delete;

  // A file path or a server URI.
  void setLocation(const QString& location);
  const QString& location() const { return m_location; }
  // Whether a location can be opened at all: a file that exists, or any server address
  // (whether the server answers is for the first statement to find out).
  static bool locationExists(const QString& location);
  // A creation connection makes the file when missing and holds it exclusively.
  void setCreationMode(bool on) { m_options.creationMode = on; }
  // A read-only connection writes nothing to the database, whatever its statements ask.
  void setReadOnly(bool on) { m_options.readOnly = on; }

  void close();
  bool isOpen() const { return m_engine && m_engine->isOpen(); }

  // Runs every statement of the text in order, all of it or none of it.
  void execScript(const QString& sql);

  bool inTransaction();

  // How long a statement waits for another client's lock before it fails.
  void setBusyTimeoutMs(int ms) { m_options.busyTimeoutMs = ms; }
  int busyTimeoutMs() const { return m_options.busyTimeoutMs; }
  // Called on the connection's thread: when a statement starts waiting for a lock, over
  // and over while it waits (a window keeps painting here), and when the wait is over.
  // No statement may run on this connection from inside them.
  using WaitHooks = SqlWaitHooks;
  void setWaitHooks(WaitHooks hooks) { m_hooks = std::move(hooks); }
  bool isWaiting() const { return m_engine && m_engine->isWaiting(); }
  // Any thread: a statement waiting for a lock gives up at once, and so do later ones
  // until resumeWaits().
  void cancelWaits();
  void resumeWaits() { m_cancelled = false; }

  // False when the path no longer names the file this connection has open (it was
  // deleted, or replaced by another file); true while closed and for a server.
  bool stillNamesOpenFile() const;
  // The file this connection has open; none while closed and for a server.
  std::optional<FileIdentity> openFile() const;

  // Which database this is, in words for the user.
  QString describe() const;
  // What the window says while a statement waits for another client.
  QString waitNotice() const;

  // The engine for the location, made on first use; throws when no location is set.
  SqlEngine& engine();

 private:
  QString m_location;
  SqlOptions m_options;
  WaitHooks m_hooks;
  std::atomic<bool> m_cancelled{false};
  std::mutex m_engineMutex;  // the engine's making and dropping against cancelWaits()
  std::unique_ptr<SqlEngine> m_engine;
};
