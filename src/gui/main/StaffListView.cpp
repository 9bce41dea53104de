#include "gui/main/StaffListView.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>
#include <numeric>

#include "core/board/StaffQueries.h"
#include "core/board/StateCatalogue.h"
#include "core/board/StatusJournal.h"
#include "core/platform/Clock.h"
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

constexpr int kNameColumn = StaffColumn::Name;
constexpr int kMinNoteWidth = 60;
const QList<int> kDefaultWidths{140, 120, 0, 80, 100, 145};

// A ring with a slash: the line's owner asks not to be contacted. Unlike the filled
// pictures of the states, it reads as a sign on top of the status.
QIcon unavailableMarker() {
  QIcon icon;
  for (int size : {16, 32}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    p.setPen(QPen(QColor(190, 30, 30), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(3, 3, 10, 10));
    p.drawLine(QPointF(4.8, 11.2), QPointF(11.2, 4.8));
    icon.addPixmap(pixmap);
  }
  return icon;
}

int columnOf(BoardSort by) {
  switch (by) {
    case BoardSort::Status:
      return BoardLine::kStatusColumn;
    case BoardSort::Back:
      return BoardLine::kBackColumn;
    case BoardSort::Name:
      break;
  }
  return kNameColumn;
}
}  // namespace

StaffListView::StaffListView(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("UserList"));
  m_context.unavailable = unavailableMarker();
  setColumnCount(kColumns);
  setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Status"), QStringLiteral("Note"),
                   QStringLiteral("Phone/Ext"), QStringLiteral("Mobile"), QStringLiteral("Back")});
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setItemsExpandable(false);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The list keeps its own order: Qt's sorting would re-sort on every change of a line.
  setSortingEnabled(false);
  setFrameShape(QFrame::NoFrame);
  setIconSize(QSize(16, 16));
  setTextElideMode(Qt::ElideRight);
  setItemDelegate(new GridDelegate(this));
  header()->setSectionsClickable(true);
  header()->setSortIndicatorShown(true);
  header()->setStretchLastSection(false);
  showOrderOnHeader();
  connect(header(), &QHeaderView::sortIndicatorChanged, this,
          &StaffListView::onSortIndicatorChanged);
  connect(header(), &QHeaderView::sectionResized, this, [this](int column) {
    if (column != kNoteColumn) fitNoteColumn();
  });
  setColumnWidths(kDefaultWidths);
  m_backTimer.setObjectName(QStringLiteral("BackTimer"));
  m_backTimer.setSingleShot(true);
  m_backTimer.setTimerType(Qt::CoarseTimer);
  connect(&m_backTimer, &QTimer::timeout, this, [this] {
    refreshBackTimes();
    startBackTimer();
  });
  startBackTimer();
}

void StaffListView::startBackTimer() {
  // On each minute of the clock, so an overdue mark shows at most a minute late.
  const QTime now = Clock::now().time();
  const int intoMinute = now.second() * 1000 + now.msec();
  m_backTimer.start(60000 - intoMinute);
}

void StaffListView::refreshBackTimes() {
  // Only the lines in sight are asked for their text again.
  viewport()->update();
}

void StaffListView::showLines(const std::vector<StaffLine>& lines, const StateCatalogue& states,
                              const StateImages& images) {
  // Lines are reused by position: the highlight follows the person, not the row.
  const auto selected = selectedItems();
  const int selectedUser = selected.isEmpty() ? 0 : lineUserId(selected.first());
  std::vector<int> shown(lines.size());
  std::iota(shown.begin(), shown.end(), 0);
  if (!(m_context.order == BoardOrder{})) {
    std::vector<LineKey> keys;
    keys.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
      keys.push_back(KeyOf(static_cast<int>(i), states.text(lines[i].status), lines[i].times));
    std::stable_sort(shown.begin(), shown.end(),
                     [&](int a, int b) { return Before(keys[a], keys[b], m_context.order); });
  }
  m_filling = true;
  const BoardOrder filledIn = m_context.order;
  const auto done = qScopeGuard([this, selectedUser, filledIn] {
    indexLines();
    m_filling = false;
    // A header clicked while the lines were being filled.
    if (!(m_context.order == filledIn)) sortBy(m_context.order);
    reselect(selectedUser);
    viewport()->update();  // the worked-out columns of reused lines
  });
  int row = 0;
  for (int i : shown) {
    BoardLine* line = lineAt(row);
    if (!line) line = new BoardLine(this, m_context);
    line->show(lines[i], states, images, i);
    ++row;
    // Stay responsive on a slow share; a rebuild asked for meanwhile returns at once.
    QApplication::processEvents();
  }
  while (topLevelItemCount() > row) delete takeTopLevelItem(topLevelItemCount() - 1);
}

void StaffListView::applyJournalRow(const JournalRow& row, const LineTimes* times,
                                    const StateCatalogue& states, const StateImages& images) {
  if (row.stateId == kUserDeletedState) {
    for (QTreeWidgetItem* line : linesOf(row.userId)) delete line;
    indexLines();
    return;
  }
  const StateText state = states.text(row.stateId);
  for (QTreeWidgetItem* item : linesOf(row.userId)) {
    auto* line = static_cast<BoardLine*>(item);
    line->showState(state, row.note, times ? *times : line->times(), images);
    keepInOrder(line);
  }
}

void StaffListView::keepInOrder(BoardLine* line) {
  // Names do not change in a journal pass: the listing's order holds.
  if (m_context.order.by == BoardSort::Name) return;
  const BoardOrder& order = m_context.order;
  const int count = topLevelItemCount();
  const int from = indexOfTopLevelItem(line);
  const bool afterPrevious = from == 0 || !Before(line->key(), lineAt(from - 1)->key(), order);
  const bool beforeNext = from == count - 1 || !Before(lineAt(from + 1)->key(), line->key(), order);
  if (afterPrevious && beforeNext) return;
  const bool wasSelected = line->isSelected();
  const bool wasCurrent = currentItem() == line;
  const QSignalBlocker quiet(this);  // the same person stays selected: nothing to tell
  takeTopLevelItem(from);
  int low = 0, high = count - 1;
  while (low < high) {
    const int mid = (low + high) / 2;
    if (Before(line->key(), lineAt(mid)->key(), order))
      high = mid;
    else
      low = mid + 1;
  }
  insertTopLevelItem(low, line);
  if (wasCurrent) setCurrentItem(line, 0, QItemSelectionModel::NoUpdate);
  if (wasSelected) line->setSelected(true);
}

void StaffListView::sortBy(const BoardOrder& order) {
  m_context.order = order;
  showOrderOnHeader();
  if (m_filling) return;  // the fill sorts when it ends
  // Every line compares in the board's own order, so Qt's ascending sort gives it.
  model()->sort(columnOf(order.by), Qt::AscendingOrder);
}

void StaffListView::showOrderOnHeader() {
  const QSignalBlocker quiet(header());
  header()->setSortIndicator(columnOf(m_context.order.by),
                             m_context.order.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void StaffListView::onSortIndicatorChanged(int column, Qt::SortOrder order) {
  BoardOrder wanted{BoardSort::Name, order == Qt::DescendingOrder};
  if (column == BoardLine::kStatusColumn)
    wanted.by = BoardSort::Status;
  else if (column == BoardLine::kBackColumn)
    wanted.by = BoardSort::Back;
  else if (column != kNameColumn) {
    showOrderOnHeader();  // the note and the numbers give no useful order
    return;
  }
  sortBy(wanted);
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

QList<int> StaffListView::columnWidths() const {
  QList<int> widths;
  for (int c = 0; c < kColumns; ++c) widths << columnWidth(c);
  return widths;
}

void StaffListView::setColumnWidths(const QList<int>& widths) {
  for (int c = 0; c < std::min<int>(kColumns, widths.size()); ++c)
    if (c != kNoteColumn && widths[c] > 0) setColumnWidth(c, widths[c]);
  fitNoteColumn();
}

void StaffListView::fitNoteColumn() {
  // The note takes whatever width the other columns leave.
  int others = 0;
  for (int c = 0; c < kColumns; ++c)
    if (c != kNoteColumn) others += columnWidth(c);
  setColumnWidth(kNoteColumn, std::max(kMinNoteWidth, viewport()->width() - others));
}

void StaffListView::resizeEvent(QResizeEvent* e) {
  QTreeWidget::resizeEvent(e);
  fitNoteColumn();
}

void StaffListView::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    emit enterPressed();
    return;
  }
  QTreeWidget::keyPressEvent(e);
}
