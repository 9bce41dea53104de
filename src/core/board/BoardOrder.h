#pragma once

#include <QtGlobal>
#include <optional>

struct LineTimes;
struct StateText;

// The orders a board can show: by last name (the listing's own order), by state in the
// catalogue's order, or by due-back time, soonest first.
enum class BoardSort { Name, Status, Back };

struct BoardOrder {
  BoardSort by = BoardSort::Name;
  bool descending = false;
  bool operator==(const BoardOrder&) const = default;
};

// What a line sorts by. Its place in the listing breaks every tie, so the order is total.
struct LineKey {
  int listingPos = 0;
  int stateRank = 0;
  std::optional<qint64> dueBack;  // ms since the epoch; none sorts last either way
};

LineKey KeyOf(int listingPos, const StateText& state, const LineTimes& times);

// Whether the line of `a` comes above the line of `b`.
bool Before(const LineKey& a, const LineKey& b, const BoardOrder& order);
