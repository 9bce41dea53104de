/*
 * Puts a refresh onto the board model: a full snapshot replaces the lines, otherwise each journal
 * row applies with its user's read times, if any.
 */
#include "core/board/ShowSnapshot.h"

#include <map>
#include <set>

#include "core/board/BoardModel.h"
#include "core/board/BoardReader.h"

bool ShowSnapshot(BoardModel& model, BoardSnapshot& s, const StateCatalogue& states) {
  if (s.full) {
    model.showLines(std::move(s.lines), states);
    return true;
  }
  const std::set<int> members(s.rowUsersInGroup.begin(), s.rowUsersInGroup.end());
  for (const JournalRow& row : s.rows)
    if (members.count(row.userId) && !model.hasUser(row.userId)) return false;
  const std::map<int, LineTimes> times(s.rowTimes.begin(), s.rowTimes.end());
  for (const JournalRow& row : s.rows) {
    const auto it = times.find(row.userId);
    model.applyJournalRow(row, it == times.end() ? nullptr : &it->second, states);
  }
  return true;
}
