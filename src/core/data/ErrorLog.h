#pragma once

#include <QString>

class SqlDatabase;

// The shared file's log of failures.
class ErrorLog {
 public:
  explicit ErrorLog(SqlDatabase& db) : m_db(db) {}
  void insert(const QString& senderType, const QString& message, const QString& userName,
              const QString& computerName);

 private:
  SqlDatabase& m_db;
};
