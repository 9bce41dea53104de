/*
 * Sets up a five-column tree widget as a flat list for reading only. Rows have no expansion,
 * selection is one whole row, nothing is edited and nothing is sorted. A delegate draws grey lines
 * between the cells. Four columns keep fixed widths, and on each resize the Note column takes what
 * width is left. Return and Enter are sent out as the keyPressed signal and are not handled as
 * keys by the tree.
 */
#include "gui/main/UserListView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {
class GridDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    // The default cell is painted first and the lines go on top of it. save/restore keep the grey
    // pen from being used for later cells.
    QStyledItemDelegate::paint(p, o, i);
    p->save();
    p->setPen(QColor(216, 216, 216));
    p->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
    p->drawLine(o.rect.topRight(), o.rect.bottomRight());
    p->restore();
  }
};
}  // namespace

UserListView::UserListView(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("UserList"));
  setColumnCount(5);
  setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Status"), QStringLiteral("Note"), QStringLiteral("Phone/Ext"),
                   QStringLiteral("Mobile")});
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setItemsExpandable(false);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);
  setFrameShape(QFrame::NoFrame);
  setIconSize(QSize(16, 16));
  setTextElideMode(Qt::ElideRight);
  setItemDelegate(new GridDelegate(this));
  header()->setSectionsClickable(false);
  // Without a stretching last section, the Mobile column keeps its 100 pixels and resizeEvent
  // alone decides the Note column's width.
  header()->setStretchLastSection(false);
  setColumnWidth(0, 140);
  setColumnWidth(1, 120);
  setColumnWidth(3, 80);
  setColumnWidth(4, 100);
}

void UserListView::resizeEvent(QResizeEvent* e) {
  QTreeWidget::resizeEvent(e);
  // The note takes whatever width the fixed columns leave.
  const int rest = viewport()->width() - 140 - 120 - 80 - 100;
  // The numbers subtracted above must match the widths set in the constructor. For example, a
  // 600-pixel viewport gives 600 - 440 = 160 pixels for the note, and a 450-pixel one gives 10,
  // which is raised to 60.
  setColumnWidth(2, std::max(60, rest));
}

void UserListView::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Both Return and Enter are reported as 13, and the event is not passed on to the tree.
    emit keyPressed(13);
    return;
  }
  QTreeWidget::keyPressEvent(e);
}
