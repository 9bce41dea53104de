#pragma once

#include <QCoreApplication>
#include <QString>
#include <vector>

#include "core/staff/TState.h"

class SqlDatabase;

// What a board shows for a state: its picture's index and its text, whether it is an away
// state, and its place in the catalogue (unknown states come after every known one).
struct StateText {
  int imageIndex = 0;
  QString text;
  bool away = false;
  int rank = 0;
};

// The state catalogue as the States table holds it, in query order.
class StateCatalogue {
  Q_DECLARE_TR_FUNCTIONS(StateCatalogue)

 public:
  // The catalogue holds the first states of the table only: the toolbar shows fourteen
  // and the user menu lists them all, so a file with endless states cannot hold a client.
  static constexpr int kMaxStates = 100;
  // Reads the table; the entries held so far stay when it cannot be read.
  void load(SqlDatabase& db);
  void clear() { m_states.clear(); }
  const std::vector<TState>& states() const { return m_states; }
  // The first entry of the id; throws "StateID : <id> not found." when there is none.
  const TState& get(int stateId) const;
  // Picture and text of the id; "Unknown" with picture 0 when the catalogue lacks it.
  StateText text(int stateId) const;

 private:
  std::vector<TState> m_states;
};
