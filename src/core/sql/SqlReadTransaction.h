#pragma once

class SqlDatabase;

// Several reads that see one state of the file: the shared lock is taken by the first
// read and held until the scope ends, so no writer can commit in between. Inside
// another transaction it joins that one.
class SqlReadTransaction {
 public:
  explicit SqlReadTransaction(SqlDatabase& db);
  ~SqlReadTransaction();
  SqlReadTransaction(const SqlReadTransaction&) = delete;
  SqlReadTransaction& operator=(const SqlReadTransaction&) = delete;

 private:
  SqlDatabase& m_db;
  bool m_own = false;
};
