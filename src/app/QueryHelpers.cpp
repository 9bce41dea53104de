/*
 * Query helpers shared by the board. Each failure has a prefix naming the helper and its SQL text
 * added, then is rethrown to the caller.
 */
#include "core/platform/AppError.h"
#include "app/TfrmMain.h"

// Reopens GenQuery on the new text, so the results of the previous SelectSQL are gone; returns the
// row count of the new result.
int TfrmMain::SelectSQL(const QString& sql, bool live) {
  try {
    GenQuery.close();
    GenQuery.setText(sql);
    GenQuery.open();
    // Results are read whole and edited through the row editor, so every result can
    // be taken live.
    (void)live;
    return GenQuery.recordCount();
  } catch (AppError& e) {
    e.prefix(QStringLiteral("TfrmMain.SelectSQL \"") + GenQuery.text() + QStringLiteral("\">"));
    throw;
  }
}

void TfrmMain::OpenQuery(SqlQuery& query) {
  try {
    query.open();
  } catch (AppError& e) {
    e.prefix(QStringLiteral("TfrmMain.OpenQuery\"") + query.text() + QStringLiteral("\">"));
    throw;
  }
}

QString TfrmMain::QuoteText(const QString& text) {
  QString s = text;
  // Example: O'Neil becomes O''Neil, which stays one value inside a quoted SQL literal.
  s.replace(QLatin1Char('\''), QStringLiteral("''"));
  return s;
}

int TfrmMain::GetUserCount() {
  return withContext(QStringLiteral("TfrmMain.GetUserCount>"), [this] {
    CloseOnExit closer(GenQuery);
    GenQuery.close();
    GenQuery.clear();
    GenQuery.add(QStringLiteral("SELECT COUNT(*) FROM USERS;"));
    GenQuery.open();
    // Field 0 is the single COUNT(*) column.
    return GenQuery.field(0).asInteger();
  });
}
