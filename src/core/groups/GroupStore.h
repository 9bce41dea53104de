#pragma once

#include <QString>
#include <utility>
#include <vector>

class SqlDatabase;

struct Group {
  int id = 0;
  QString name;
};

// The groups and who belongs to them.
class GroupStore {
 public:
  explicit GroupStore(SqlDatabase& db) : m_db(db) {}
  // The Groups menu lists this many at most.
  static constexpr int kMaxListed = 200;
  // The Groups menu's order: the first kMaxListed groups, and one more when there are more.
  std::vector<Group> byName();
  std::vector<Group> all();  // the table's order
  std::vector<int> membershipsOf(int userId);
  // Each user's first group by name (then by id), group 0 left out: users who belong to
  // no other group have no entry.
  std::vector<std::pair<int, Group>> firstGroups();
  bool exists(const QString& name);
  void add(const QString& name);
  // The group and its memberships, together.
  void remove(int groupId);
  // Replaces the user's memberships in one transaction; group 0 always stays among them.
  void setMemberships(int userId, const std::vector<int>& groupIds);

 private:
  SqlDatabase& m_db;
};
