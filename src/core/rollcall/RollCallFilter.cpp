#include "core/rollcall/RollCallFilter.h"

#include "core/rollcall/RollCallModel.h"

RollCallFilter::RollCallFilter(QObject* parent) : QSortFilterProxyModel(parent) {
  // A group is kept for the people under it, not for itself.
  setRecursiveFilteringEnabled(true);
}

void RollCallFilter::setSourceModel(QAbstractItemModel* model) {
  disconnect(m_ticks);
  QSortFilterProxyModel::setSourceModel(model);
  // A tick can empty a group, which the proxy's own update of the ticked line does not
  // see: the whole filter runs again (a roll call is a few hundred lines at most).
  if (model)
    m_ticks = connect(model, &QAbstractItemModel::dataChanged, this, [this] {
      if (m_onlyMissing) invalidateRowsFilter();
    });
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
  return name.data(Qt::CheckStateRole).toInt() != Qt::Checked;
}
