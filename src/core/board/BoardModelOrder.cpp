// The board's row order: where a line goes, kept as lines change, and the orders a header
// click asks for.
#include <algorithm>

#include "core/board/BoardModel.h"

int BoardModel::placeOf(int line) const {
  // Among the shown rows without the line itself.
  const int from = m_rowOf[line];
  const int count = static_cast<int>(m_shown.size()) - (from >= 0 ? 1 : 0);
  const auto at = [&](int k) { return m_shown[from >= 0 && k >= from ? k + 1 : k]; };
  int low = 0, high = count;
  while (low < high) {
    const int mid = (low + high) / 2;
    if (before(line, at(mid)))
      high = mid;
    else
      low = mid + 1;
  }
  return low;
}

void BoardModel::keepInOrder(int line) {
  const int from = m_rowOf[line];
  const int last = static_cast<int>(m_shown.size()) - 1;
  const bool afterPrevious = from == 0 || !before(line, m_shown[from - 1]);
  const bool beforeNext = from == last || !before(m_shown[from + 1], line);
  if (afterPrevious && beforeNext) return;
  const int to = placeOf(line);
  if (to == from) return;
  // Told as the rows between the two places changing, not as a move: a view lays a move
  // out and paints it whole, which on a large sorted board costs more than the pass. The
  // indexes kept on these rows (the selection, the current line) follow their people.
  const int low = std::min(from, to), high = std::max(from, to);
  const int shift = to > from ? -1 : 1;
  QModelIndexList kept, moved;
  for (const QModelIndex& i : persistentIndexList())
    if (i.row() >= low && i.row() <= high) {
      kept << i;
      moved << index(i.row() == from ? to : i.row() + shift, i.column());
    }
  m_shown.erase(m_shown.begin() + from);
  m_shown.insert(m_shown.begin() + to, line);
  for (int r = low; r <= high; ++r) m_rowOf[m_shown[r]] = r;
  changePersistentIndexList(kept, moved);
  emit dataChanged(index(low, 0), index(high, ColumnCount - 1));
}

void BoardModel::setOrder(const BoardOrder& order) {
  if (order == m_order) return;
  m_order = order;
  if (m_shown.empty()) return;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList from = persistentIndexList();
  const std::vector<int> oldShown = m_shown;
  std::stable_sort(m_shown.begin(), m_shown.end(), [this](int a, int b) { return before(a, b); });
  for (std::size_t row = 0; row < m_shown.size(); ++row)
    m_rowOf[m_shown[row]] = static_cast<int>(row);
  QModelIndexList to;
  to.reserve(from.size());
  for (const QModelIndex& idx : from) to << index(m_rowOf[oldShown[idx.row()]], idx.column());
  changePersistentIndexList(from, to);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int BoardModel::columnOf(BoardSort by) {
  switch (by) {
    case BoardSort::Status:
      return Status;
    case BoardSort::Back:
      return Back;
    case BoardSort::Name:
      break;
  }
  return Name;
}

std::optional<BoardSort> BoardModel::sortOf(int column) {
  switch (column) {
    case Name:
      return BoardSort::Name;
    case Status:
      return BoardSort::Status;
    case Back:
      return BoardSort::Back;
    default:
      return std::nullopt;  // the note and the numbers give no useful order
  }
}

void BoardModel::sort(int column, Qt::SortOrder order) {
  if (const auto by = sortOf(column)) setOrder({*by, order == Qt::DescendingOrder});
}
