#include "gui/main/StaffListView.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "core/board/StaffQueries.h"
#include "core/board/StateCatalogue.h"
#include "core/board/StatusJournal.h"
#include "gui/widgets/StaffLineItem.h"

namespace {
class GridDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    QStyledItemDelegate::paint(p, o, i);
    p->save();
    p->setPen(QColor(216, 216, 216));
    p->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
    p->drawLine(o.rect.topRight(), o.rect.bottomRight());
    p->restore();
  }
};

constexpr int kNameWidth = 140;
constexpr int kStatusWidth = 120;
constexpr int kPhoneWidth = 80;
constexpr int kMobileWidth = 100;
}  // namespace

StaffListView::StaffListView(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("UserList"));
  setColumnCount(5);
  setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Status"), QStringLiteral("Note"),
                   QStringLiteral("Phone/Ext"), QStringLiteral("Mobile")});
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
  header()->setStretchLastSection(false);
  setColumnWidth(0, kNameWidth);
  setColumnWidth(1, kStatusWidth);
  setColumnWidth(3, kPhoneWidth);
  setColumnWidth(4, kMobileWidth);
}

void StaffListView::showLines(const std::vector<StaffLine>& lines, const StateCatalogue& states,
                              const StateImages& images) {
  // Lines are reused by position: the highlight follows the person, not the row.
  const auto selected = selectedItems();
  const int selectedUser = selected.isEmpty() ? 0 : lineUserId(selected.first());
  m_filling = true;
  const auto done = qScopeGuard([this, selectedUser] {
    indexLines();
    m_filling = false;
    reselect(selectedUser);
  });
  int i = 0;
  for (const StaffLine& line : lines) {
    QTreeWidgetItem* item = topLevelItem(i);
    if (!item) item = new QTreeWidgetItem(this);
    fillStaffLine(item, line, states, images);
    ++i;
    // Stay responsive on a slow share; a rebuild asked for meanwhile returns at once.
    QApplication::processEvents();
  }
  while (topLevelItemCount() > i) delete takeTopLevelItem(topLevelItemCount() - 1);
}

void StaffListView::applyJournalRow(const JournalRow& row, const StateCatalogue& states,
                                    const StateImages& images) {
  if (row.stateId == kUserDeletedState) {
    for (QTreeWidgetItem* line : linesOf(row.userId)) delete line;
    indexLines();
    return;
  }
  const StateText state = states.text(row.stateId);
  for (QTreeWidgetItem* item : linesOf(row.userId)) showLineState(item, state, row.note, images);
}

void StaffListView::reselect(int userId) {
  const QSignalBlocker quiet(this);  // the same person stays selected: nothing to tell
  clearSelection();
  if (userId == 0) return;
  const auto lines = linesOf(userId);
  if (lines.isEmpty()) return;
  setCurrentItem(lines.first(), 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void StaffListView::indexLines() {
  m_linesByUser.clear();
  for (int i = 0; i < topLevelItemCount(); ++i)
    m_linesByUser.insert(lineUserId(topLevelItem(i)), topLevelItem(i));
}

QList<QTreeWidgetItem*> StaffListView::linesOf(int userId) const {
  QList<QTreeWidgetItem*> out;
  if (m_filling) {
    for (int i = 0; i < topLevelItemCount(); ++i)
      if (lineUserId(topLevelItem(i)) == userId) out << topLevelItem(i);
    return out;
  }
  for (auto it = m_linesByUser.constFind(userId); it != m_linesByUser.cend() && it.key() == userId;
       ++it)
    out << it.value();
  return out;
}

void StaffListView::resizeEvent(QResizeEvent* e) {
  QTreeWidget::resizeEvent(e);
  // The note takes whatever width the fixed columns leave.
  const int rest = viewport()->width() - kNameWidth - kStatusWidth - kPhoneWidth - kMobileWidth;
  setColumnWidth(2, std::max(60, rest));
}

void StaffListView::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    emit enterPressed();
    return;
  }
  QTreeWidget::keyPressEvent(e);
}
