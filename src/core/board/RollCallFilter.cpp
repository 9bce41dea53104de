#include "core/board/RollCallFilter.h"

#include "core/board/RollCallModel.h"

RollCallFilter::RollCallFilter(QObject* parent) : QSortFilterProxyModel(parent) {
  // A group is kept for the people under it, not for itself.
  setRecursiveFilteringEnabled(true);
}

void RollCallFilter::setOnlyMissing(bool on) {
  if (on == m_onlyMissing) return;
  m_onlyMissing = on;
  invalidateRowsFilter();
}

bool RollCallFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (!m_onlyMissing) return true;
  if (!sourceParent.isValid()) return false;  // a group: shown while a person of it is
  const QModelIndex name = sourceModel()->index(sourceRow, RollCallModel::Name, sourceParent);
  return name.data(Qt::CheckStateRole).value<Qt::CheckState>() != Qt::Checked;
}
