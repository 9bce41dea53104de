#pragma once

#include <QString>

class SqlDatabase;

// One write transaction over several steps: begun with the write lock, committed by
// commit(), rolled back when left without it. Inside another transaction it joins that
// one and leaves committing to its owner.
class SqlTransaction {
 public:
  // Exclusive also keeps every reader out until it ends.
  enum class Lock { Write, Exclusive };
  explicit SqlTransaction(SqlDatabase& db, Lock lock = Lock::Write);
  ~SqlTransaction();
  SqlTransaction(const SqlTransaction&) = delete;
  SqlTransaction& operator=(const SqlTransaction&) = delete;
  void commit();
  // Runs the text as the transaction's last steps, then commits as commit() does; the
  // text of a joined transaction runs, and its owner commits.
  void commitAfter(const QString& sql);

 private:
  SqlDatabase& db_;
  bool own_ = false;
  bool done_ = false;
};
