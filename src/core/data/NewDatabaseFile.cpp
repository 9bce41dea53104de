#include "core/data/NewDatabaseFile.h"

#include "core/sql/SqlDatabase.h"

void CreateDatabaseFromScript(SqlDatabase& db, const QString& path, const QString& script) {
  db.close();
  db.setCreationMode(true);
  db.setFileName(path);
  try {
    db.execScript(script);
  } catch (...) {
    db.close();
    throw;
  }
  db.close();
}
