#include "core/staff/StateCatalogue.h"

#include "core/platform/AppError.h"
#include "core/platform/TextLines.h"
#include "core/sql/SqlQuery.h"

void StateCatalogue::load(SqlDatabase& db) {
  SqlQuery q(db);
  // In id order on every engine: a server gives rows in no order, and a renamed state would
  // move along the toolbar, or out of it when there are more states than buttons.
  q.setText(QStringLiteral("SELECT * FROM States ORDER BY StateID LIMIT ") +
            QString::number(kMaxStates) + QStringLiteral(";"));
  q.open();
  std::vector<TState> states;
  for (; !q.eof(); q.next()) {
    TState s;
    s.StateID = q.field(QStringLiteral("StateID")).asInteger();
    s.Away = q.field(QStringLiteral("Away")).asBoolean();
    s.StateDescription = ShownValue(q.field(QStringLiteral("StateDescription")).asString());
    s.IconIndex = q.field(QStringLiteral("IconIndex")).asInteger();
    s.DefaultMinAway = q.field(QStringLiteral("DefaultMinAway")).asInteger();
    s.PromptForTime = q.field(QStringLiteral("PromptForTime")).asBoolean();
    s.UseLunchTime = q.field(QStringLiteral("UseLunchTime")).asBoolean();
    s.UseStartTime = q.field(QStringLiteral("UseStartTime")).asBoolean();
    s.Available = q.field(QStringLiteral("Available")).asBoolean();
    states.push_back(std::move(s));
  }
  m_states = std::move(states);
}

const TState& StateCatalogue::get(int stateId) const {
  return withContext(QStringLiteral("TfrmMain.GetStateInfoAsTState>"), [&]() -> const TState& {
    for (const TState& s : m_states)
      if (s.StateID == stateId) return s;
    throw AppError(tr("StateID : %1 not found.").arg(QString::number(stateId)));
  });
}

StateText StateCatalogue::text(int stateId) const {
  for (std::size_t i = 0; i < m_states.size(); ++i)
    if (m_states[i].StateID == stateId)
      return {m_states[i].IconIndex, m_states[i].StateDescription, m_states[i].Away,
              static_cast<int>(i)};
  //: The state of a line whose state the catalogue lacks.
  return {0, tr("Unknown"), false, static_cast<int>(m_states.size())};
}
