#pragma once

#include <QPersistentModelIndex>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <vector>

#include "ShownLine.h"

// What a list's view is told while something changes its model. A view repaints only the
// cells it is told of, so a cell that changed untold can still show its old value on
// screen. The watch compares everything every shown cell paints before and after, and names
// the cells that changed untold.
class CellWatch {
 public:
  explicit CellWatch(StaffListView& list) : m_list(list), m_context(std::make_unique<QObject>()) {
    QAbstractItemModel* model = list.model();
    for (int row = 0; row < model->rowCount(); ++row)
      m_before.push_back({QPersistentModelIndex(model->index(row, 0)), shown(row)});
    QObject::connect(
        model, &QAbstractItemModel::dataChanged, m_context.get(),
        [this](const QModelIndex& from, const QModelIndex& to) {
          for (int row = from.row(); row <= to.row(); ++row)
            for (int column = from.column(); column <= to.column(); ++column)
              m_told.push_back(QPersistentModelIndex(m_list.model()->index(row, column)));
        });
    QObject::connect(model, &QAbstractItemModel::layoutChanged, m_context.get(),
                     [this] { m_allTold = true; });
    QObject::connect(model, &QAbstractItemModel::modelReset, m_context.get(),
                     [this] { m_allTold = true; });
  }

  // "name, column n" for every cell whose painted value changed without the view being told.
  QStringList untold() const {
    QStringList out;
    if (m_allTold) return out;
    for (const auto& [line, before] : m_before) {
      if (!line.isValid()) continue;  // gone: its rows were told removed
      const QStringList now = shown(line.row());
      for (int column = 0; column < now.size(); ++column) {
        const QPersistentModelIndex cell(m_list.model()->index(line.row(), column));
        if (now[column] != before[column] &&
            std::find(m_told.begin(), m_told.end(), cell) == m_told.end())
          out << line.data().toString() + QStringLiteral(", column ") + QString::number(column);
      }
    }
    return out;
  }

 private:
  // Everything a cell paints, as one text per column (a tooltip is asked for when shown).
  QStringList shown(int row) const {
    const ShownLine line(&m_list, row);
    QStringList cells;
    for (int column = 0; column < m_list.model()->columnCount(); ++column) {
      const QIcon icon = line.data(column, Qt::DecorationRole).value<QIcon>();
      cells << line.text(column) + QLatin1Char('|') +
                   line.data(column, Qt::ForegroundRole).value<QColor>().name() + QLatin1Char('|') +
                   line.data(column, Qt::FontRole).value<QFont>().toString() + QLatin1Char('|') +
                   QString::number(icon.isNull() ? 0 : icon.cacheKey());
    }
    return cells;
  }

  StaffListView& m_list;
  std::unique_ptr<QObject> m_context;  // ends the connections with the watch
  std::vector<std::pair<QPersistentModelIndex, QStringList>> m_before;
  std::vector<QPersistentModelIndex> m_told;
  bool m_allTold = false;
};
