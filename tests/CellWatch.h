#pragma once

#include <QFont>
#include <QHash>
#include <QIcon>
#include <QSet>
#include <QStringList>
#include <QTreeWidget>
#include <memory>

// What a list's view is told while something changes it. A view repaints only the cells it
// is told of, so a cell worked out on request reads right through the item and can still
// show its old value on screen. The watch compares every shown cell before and after and
// names those that changed untold.
class CellWatch {
 public:
  explicit CellWatch(QTreeWidget& list) : m_list(list), m_context(std::make_unique<QObject>()) {
    for (int row = 0; row < list.topLevelItemCount(); ++row)
      m_before.insert(list.topLevelItem(row), shown(list.topLevelItem(row)));
    QAbstractItemModel* model = list.model();
    QObject::connect(model, &QAbstractItemModel::dataChanged, m_context.get(),
                     [this](const QModelIndex& from, const QModelIndex& to) {
                       for (int row = from.row(); row <= to.row(); ++row)
                         for (int column = from.column(); column <= to.column(); ++column)
                           m_told.insert({m_list.topLevelItem(row), column});
                     });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, m_context.get(),
                     [this](const QModelIndex&, int first, int last) {
                       for (int row = first; row <= last; ++row)
                         for (int column = 0; column < m_list.columnCount(); ++column)
                           m_told.insert({m_list.topLevelItem(row), column});
                     });
    QObject::connect(model, &QAbstractItemModel::layoutChanged, m_context.get(),
                     [this] { m_allTold = true; });
    QObject::connect(model, &QAbstractItemModel::modelReset, m_context.get(),
                     [this] { m_allTold = true; });
  }

  // "name, column n" for every cell whose shown value changed without the view being told.
  QStringList untold() const {
    QStringList out;
    if (m_allTold) return out;
    for (int row = 0; row < m_list.topLevelItemCount(); ++row) {
      const QTreeWidgetItem* item = m_list.topLevelItem(row);
      const auto before = m_before.constFind(item);
      if (before == m_before.cend()) continue;
      const QStringList now = shown(item);
      for (int column = 0; column < m_list.columnCount(); ++column)
        if (now[column] != (*before)[column] && !m_told.contains({item, column}))
          out << item->text(0) + QStringLiteral(", column ") + QString::number(column);
    }
    return out;
  }

 private:
  // Everything a cell paints, as one text per column (a tooltip is asked for when shown).
  QStringList shown(const QTreeWidgetItem* item) const {
    QStringList cells;
    for (int column = 0; column < m_list.columnCount(); ++column) {
      const QIcon icon = item->data(column, Qt::DecorationRole).value<QIcon>();
      cells << item->data(column, Qt::DisplayRole).toString() + QLatin1Char('|') +
                   item->data(column, Qt::ForegroundRole).value<QColor>().name() +
                   QLatin1Char('|') + item->data(column, Qt::FontRole).value<QFont>().toString() +
                   QLatin1Char('|') + QString::number(icon.isNull() ? 0 : icon.cacheKey());
    }
    return cells;
  }

  QTreeWidget& m_list;
  std::unique_ptr<QObject> m_context;  // ends the connections with the watch
  QHash<const QTreeWidgetItem*, QStringList> m_before;
  QSet<std::pair<const QTreeWidgetItem*, int>> m_told;
  bool m_allTold = false;
};
