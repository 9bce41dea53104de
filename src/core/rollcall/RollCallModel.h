#pragma once

#include <QAbstractItemModel>
#include <QSet>

#include "core/rollcall/RollCall.h"

// A roll call as a tree: the groups, and under each its people with a check box that says
// they are accounted for. Ticks belong to people, not rows: a new list keeps the ticks of
// everyone still on it. Belongs to the thread that owns it.
class RollCallModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  enum Column { Name, State, Since, Mobile, Phone, ColumnCount };
  enum Role { UserIdRole = Qt::UserRole };

  explicit RollCallModel(QObject* parent = nullptr);

  void showList(const RollCallList& list);
  const RollCallList& list() const { return m_list; }

  bool isTicked(int userId) const { return m_ticked.contains(userId); }
  // False for someone who is not on the list.
  bool setTicked(int userId, bool ticked);
  int accountedFor() const { return static_cast<int>(m_ticked.size()); }
  int listed() const { return m_list.count(); }
  // "12 of 40 accounted for"
  QString countText() const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 signals:
  // The ticks or the list changed: the count reads differently.
  void countChanged();

 private:
  // A person's row carries its group's position + 1 as internal id; a group's row 0.
  const RollCallPerson* personAt(const QModelIndex& index) const;
  QModelIndex indexOf(int userId, int column) const;

  RollCallList m_list;
  QSet<int> m_ticked;  // only people on the list
};
