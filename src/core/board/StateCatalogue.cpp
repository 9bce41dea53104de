/*
 * Loads the States table into memory and answers lookups by state id with a linear scan of
 * m_states. get throws an AppError for an id it lacks, while text falls back to icon 0 and
 * "Unknown"; with duplicate ids both take the first match.
 */
#include "core/board/StateCatalogue.h"

#include "core/platform/AppError.h"
#include "core/sql/SqlQuery.h"

void StateCatalogue::load(SqlDatabase& db) {
  SqlQuery q(db);
  q.setText(QStringLiteral("SELECT * FROM States;"));
  q.open();
  std::vector<TState> states;
  for (; !q.eof(); q.next()) {
    TState s;
    s.StateID = q.field(QStringLiteral("StateID")).asInteger();
    s.Away = q.field(QStringLiteral("Away")).asBoolean();
    s.StateDescription = q.field(QStringLiteral("StateDescription")).asString();
    s.IconIndex = q.field(QStringLiteral("IconIndex")).asInteger();
    s.DefaultMinAway = q.field(QStringLiteral("DefaultMinAway")).asInteger();
    s.PromptForTime = q.field(QStringLiteral("PromptForTime")).asBoolean();
    s.UseLunchTime = q.field(QStringLiteral("UseLunchTime")).asBoolean();
    s.UseStartTime = q.field(QStringLiteral("UseStartTime")).asBoolean();
    s.Available = q.field(QStringLiteral("Available")).asBoolean();
    states.push_back(std::move(s));
  }
  // The new list replaces the old only after every row was read, so a read that throws leaves the
  // previous catalogue in place.
  m_states = std::move(states);
}

const TState& StateCatalogue::get(int stateId) const {
  return withContext(QStringLiteral("TfrmMain.GetStateInfoAsTState>"), [&]() -> const TState& {
    for (const TState& s : m_states)
      if (s.StateID == stateId) return s;
    throw AppError(QStringLiteral("StateID : ") + QString::number(stateId) +
                   QStringLiteral(" not found."));
  });
}

StateText StateCatalogue::text(int stateId) const {
  for (const TState& s : m_states)
    if (s.StateID == stateId) return {s.IconIndex, s.StateDescription};
  return {0, QStringLiteral("Unknown")};
}
