/*
 * Runs or opens a query's statement and rethrows any AppError with the statement text as a prefix,
 * so the failure names what ran; on success the query is left open.
 */
#include "core/sql/QueryHelpers.h"

#include "core/platform/AppError.h"
#include "core/sql/SqlQuery.h"

int SelectSQL(SqlQuery& query, const QString& sql) {
  try {
    query.close();
    query.setText(sql);
    query.open();
    return query.recordCount();
  } catch (AppError& e) {
    e.prefix(QStringLiteral("TfrmMain.SelectSQL \"") + query.text() + QStringLiteral("\">"));
    throw;
  }
}

void OpenQuery(SqlQuery& query) {
  try {
    query.open();
  } catch (AppError& e) {
    e.prefix(QStringLiteral("TfrmMain.OpenQuery\"") + query.text() + QStringLiteral("\">"));
    throw;
  }
}
