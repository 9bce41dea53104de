#include "core/sql/SqlReadTransaction.h"

#include "core/sql/SqlDatabase.h"

SqlReadTransaction::SqlReadTransaction(SqlDatabase& db) : m_db(db) {
  m_own = m_db.engine().begin(SqlBegin::Read);
}

SqlReadTransaction::~SqlReadTransaction() {
  // Nothing was written: ending it only gives the shared lock back.
  if (m_own && m_db.isOpen()) m_db.engine().rollback();
}
