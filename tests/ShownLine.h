/*
 * Wraps one row of a StaffListView so tests read what would be painted, not only raw model data.
 * Texts and most roles come straight from the model. Decoration, font and foreground come from the
 * delegate's painted option, and each answers an invalid QVariant when it matches the plain look.
 */
#pragma once

#include <QAbstractItemView>
#include <QFont>
#include <QIcon>
#include <QItemSelectionModel>
#include <QVariant>

#include "core/board/BoardModel.h"
#include "gui/widgets/BoardDelegate.h"
#include "gui/widgets/StaffListView.h"

// A line as a list of staff shows it: the model's texts and roles, and for the picture,
// the font and the colour what its delegate paints.
class ShownLine {
 public:
  ShownLine() = default;
  ShownLine(const StaffListView* view, int row) : m_view(view), m_row(row) {}
  // A default-made line (no view, row -1) is false, and index and the reads below need a true one.
  explicit operator bool() const { return m_view && m_row >= 0; }
  const ShownLine* operator->() const { return this; }

  QModelIndex index(int column = 0) const { return m_view->model()->index(m_row, column); }
  QString text(int column) const { return index(column).data().toString(); }
  QVariant data(int column, int role) const {
    const QStyleOptionViewItem painted = m_view->delegate().paintedOption(index(column), m_view);
    switch (role) {
      case Qt::DecorationRole:
        return painted.icon.isNull() ? QVariant() : QVariant(painted.icon);
      case Qt::FontRole:
        // Only a bold font counts, so a plain font reads as no font at all.
        return painted.font.bold() ? QVariant(painted.font) : QVariant();
      case Qt::ForegroundRole: {
        const QColor text = painted.palette.color(QPalette::Text);
        // A colour equal to the view's own text colour reads as none, so isValid tells whether the
        // line is coloured.
        return text == m_view->palette().color(QPalette::Text) ? QVariant() : QVariant(text);
      }
      default:
        return index(column).data(role);
    }
  }
  int userId() const { return index().data(BoardModel::UserIdRole).toInt(); }
  bool isSelected() const { return m_view->selectionModel()->isRowSelected(m_row, {}); }

 private:
  const StaffListView* m_view = nullptr;
  int m_row = -1;
};
