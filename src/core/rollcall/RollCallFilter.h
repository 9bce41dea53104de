#pragma once

#include <QSortFilterProxyModel>

// A roll call with or without the people already ticked; a group shows while any of its
// people does.
class RollCallFilter : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit RollCallFilter(QObject* parent = nullptr);
  void setOnlyMissing(bool on);
  bool onlyMissing() const { return m_onlyMissing; }
  void setSourceModel(QAbstractItemModel* model) override;

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  bool m_onlyMissing = false;
  QMetaObject::Connection m_ticks;
};
