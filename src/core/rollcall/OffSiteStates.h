#pragma once

#include <set>

class SqlDatabase;
class StateCatalogue;

// The states that mean someone is away from the premises, so the roll call leaves them out.
// An administrator's choice, kept in the shared database so every warden sees the same
// list. A database that holds no choice yet takes the states whose names plainly say so.
// Kept as rows of RollCallOffSite, a table older clients do not know and leave alone.
class OffSiteStates {
 public:
  explicit OffSiteStates(SqlDatabase& db) : m_db(db) {}
  std::set<int> read(const StateCatalogue& states);
  // Replaces the choice in one transaction.
  void write(const std::set<int>& stateIds);
  // The choice of a database that holds none: "Home", "External Appointment" and their like.
  static std::set<int> defaults(const StateCatalogue& states);

 private:
  bool hasTable();
  SqlDatabase& m_db;
};
