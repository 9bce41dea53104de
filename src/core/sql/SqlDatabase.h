#pragma once

#include <QString>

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

 private:
  friend class SqlAccess;
  sqlite3* handle();  // opens on first use; throws AppError
  void open();
  QString fileName_;
  bool creationMode_ = false;
  sqlite3* db_ = nullptr;
};
