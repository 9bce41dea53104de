/*
 * Keeps the administrator's choice of off-site states as rows of one table, with a marker row that
 * tells an empty choice from no choice at all. read collects the rows and falls back to
 * name-matched defaults when the marker is absent, which includes a database without the table.
 * write creates the table if needed, then clears it and inserts every chosen id and the marker in
 * one transaction.
 */
#include "core/rollcall/OffSiteStates.h"

#include <QStringList>

#include "core/platform/AppError.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlQuery.h"
#include "core/sql/SqlTransaction.h"
#include "core/staff/StateCatalogue.h"

namespace {
const QString kTable = QStringLiteral("RollCallOffSite");
// Stored with every choice, so a choice of no state at all is told from no choice.
constexpr int kChoiceMade = -1;
}  // namespace

std::set<int> OffSiteStates::defaults(const StateCatalogue& states) {
  // Only names that cannot mean somewhere on site: a warden rather lists one too many.
  static const QStringList offSite = {QStringLiteral("home"),
                                      QStringLiteral("external appointment"),
                                      QStringLiteral("holiday"),
                                      QStringLiteral("vacation"),
                                      QStringLiteral("leave"),
                                      QStringLiteral("annual leave"),
                                      QStringLiteral("sick"),
                                      QStringLiteral("off sick"),
                                      QStringLiteral("working from home"),
                                      QStringLiteral("off site")};
  std::set<int> ids;
  for (const TState& s : states.states())
    if (offSite.contains(s.StateDescription.trimmed().toCaseFolded())) ids.insert(s.StateID);
  return ids;
}

bool OffSiteStates::hasTable() {
  // Databases made before the choice existed have no table for it.
  return m_db.engine().tableNames().contains(kTable, Qt::CaseInsensitive);
}

std::set<int> OffSiteStates::read(const StateCatalogue& states) {
  std::set<int> ids;
  if (hasTable()) {
    SqlQuery q(m_db);
    q.setText(QStringLiteral("SELECT StateID FROM RollCallOffSite;"));
    q.open();
    for (; !q.eof(); q.next()) ids.insert(q.field(0).asInteger());
  }
  // erase returns how many it removed: zero means no choice was ever written, as with an empty
  // table or no table.
  if (ids.erase(kChoiceMade) == 0) return defaults(states);
  return ids;
}

void OffSiteStates::write(const std::set<int>& stateIds) {
  QString script;
  if (!hasTable())
    script += QStringLiteral("CREATE TABLE RollCallOffSite (StateID INTEGER PRIMARY KEY);");
  script += QStringLiteral("SELECT pellora_clear_off_site();");
  std::set<int> rows = stateIds;
  // The marker goes in with the chosen ids, so an empty set reads back as an empty choice and not
  // as the defaults.
  rows.insert(kChoiceMade);
  for (const int id : rows)
    script += QStringLiteral("INSERT INTO RollCallOffSite (StateID) VALUES (") +
              QString::number(id) + QStringLiteral(");");
  withContext(QStringLiteral("TRollCall.OffSite>"), [&] {
    SqlTransaction tx(m_db);
    tx.commitAfter(script);
  });
}
