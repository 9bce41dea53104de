/*
 * Builds each line's sort key and compares two keys under a board order; ties fall through to the
 * listing position, which stays ascending even when the order is descending.
 */
#include "core/board/BoardOrder.h"

#include "core/staff/BackTime.h"
#include "core/staff/StateCatalogue.h"

LineKey KeyOf(int listingPos, const StateText& state, const LineTimes& times) {
  LineKey key{listingPos, state.rank, std::nullopt};
  if (const auto due = DueBackOf(state.away, times)) key.dueBack = due->toMSecsSinceEpoch();
  return key;
}

bool Before(const LineKey& a, const LineKey& b, const BoardOrder& order) {
  const auto ordered = [&order](auto x, auto y) { return order.descending ? y < x : x < y; };
  switch (order.by) {
    case BoardSort::Name:
      return ordered(a.listingPos, b.listingPos);
    case BoardSort::Status:
      if (a.stateRank != b.stateRank) return ordered(a.stateRank, b.stateRank);
      break;
    case BoardSort::Back:
      // A line with a due time comes before one without, whichever direction is asked.
      if (a.dueBack.has_value() != b.dueBack.has_value()) return a.dueBack.has_value();
      if (a.dueBack && *a.dueBack != *b.dueBack) return ordered(*a.dueBack, *b.dueBack);
      break;
  }
  return a.listingPos < b.listingPos;
}
