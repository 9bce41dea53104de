#include "gui/widgets/StaffListView.h"

#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "core/board/BoardModel.h"
#include "core/platform/Clock.h"
#include "gui/widgets/BoardDelegate.h"

namespace {
constexpr int kMinNoteWidth = 60;
const QList<int> kDefaultWidths{140, 120, 0, 80, 100, 145};
}  // namespace

StaffListView::StaffListView(BoardModel& model, const StateImages& images, QWidget* parent)
    : QTreeView(parent), m_model(model) {
  setModel(&m_model);
  m_model.setSpeaksLines(QAccessible::isActive());
  QAccessible::installActivationObserver(this);
  m_delegate = new BoardDelegate(images, this);
  setItemDelegate(m_delegate);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setItemsExpandable(false);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The model keeps its own order; the header only asks for one.
  setSortingEnabled(false);
  setFrameShape(QFrame::NoFrame);
  setIconSize(QSize(16, 16));
  setTextElideMode(Qt::ElideRight);
  header()->setSectionsClickable(true);
  header()->setSortIndicatorShown(true);
  header()->setStretchLastSection(false);
  showOrderOnHeader();
  connect(header(), &QHeaderView::sortIndicatorChanged, this,
          &StaffListView::onSortIndicatorChanged);
  connect(header(), &QHeaderView::sectionResized, this, [this](int column) {
    if (column != BoardModel::Note) fitNoteColumn();
  });
  // The design widths suit the English titles; a translation's longer words widen a column
  // to its title, so "Telefon/Durchwahl" is never cut.
  QList<int> widths = kDefaultWidths;
  for (int c = 0; c < std::min<int>(kColumns, widths.size()); ++c)
    if (c != BoardModel::Note) widths[c] = std::max(widths[c], header()->sectionSizeHint(c));
  setColumnWidths(widths);

  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (m_restoring) return;
    if (const int user = selectedUserId()) emit userSelected(user);
  });
  connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (const int user = index.data(BoardModel::UserIdRole).toInt()) emit userActivated(user);
  });
  // A reset (most lines new) forgets the selection: the same person is selected again.
  connect(&m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
    m_keptUser = selectedUserId();
    m_keptScroll = verticalScrollBar()->value();
  });
  connect(&m_model, &QAbstractItemModel::modelReset, this, [this] {
    m_restoring = true;
    if (m_keptUser != 0) {
      const auto rows = m_model.rowsOf(m_keptUser);
      if (!rows.empty())
        selectionModel()->setCurrentIndex(
            m_model.index(rows.front(), 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    m_restoring = false;
    verticalScrollBar()->setValue(m_keptScroll);
  });

  // A layout surely follows, so the flag is cleared again.
  const auto layoutComes = [this] {
    m_layoutPending = true;
    scheduleDelayedItemsLayout();
  };
  connect(&m_model, &QAbstractItemModel::rowsInserted, this, layoutComes);
  connect(&m_model, &QAbstractItemModel::rowsRemoved, this, layoutComes);
  connect(&m_model, &QAbstractItemModel::rowsMoved, this, layoutComes);
  connect(&m_model, &QAbstractItemModel::layoutChanged, this, layoutComes);
  connect(&m_model, &QAbstractItemModel::modelReset, this, layoutComes);

  m_backTimer.setObjectName(QStringLiteral("BackTimer"));
  m_backTimer.setSingleShot(true);
  m_backTimer.setTimerType(Qt::CoarseTimer);
  connect(&m_backTimer, &QTimer::timeout, this, [this] {
    m_model.refreshBackTimes();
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

const BoardOrder& StaffListView::order() const {
  return m_model.order();
}

void StaffListView::sortBy(const BoardOrder& order) {
  m_model.setOrder(order);
  showOrderOnHeader();
}

void StaffListView::showOrderOnHeader() {
  const QSignalBlocker quiet(header());
  header()->setSortIndicator(BoardModel::columnOf(m_model.order().by),
                             m_model.order().descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void StaffListView::onSortIndicatorChanged(int column, Qt::SortOrder order) {
  m_model.sort(column, order);  // the note and the numbers give no useful order
  showOrderOnHeader();
}

int StaffListView::selectedUserId() const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? 0 : rows.first().data(BoardModel::UserIdRole).toInt();
}

int StaffListView::userIdAt(const QPoint& at) const {
  return indexAt(at).data(BoardModel::UserIdRole).toInt();
}

QList<int> StaffListView::columnWidths() const {
  QList<int> widths;
  for (int c = 0; c < kColumns; ++c) widths << columnWidth(c);
  return widths;
}

void StaffListView::setColumnWidths(const QList<int>& widths) {
  for (int c = 0; c < std::min<int>(kColumns, widths.size()); ++c)
    if (c != BoardModel::Note && widths[c] > 0) setColumnWidth(c, widths[c]);
  fitNoteColumn();
}

void StaffListView::fitNoteColumn() {
  // The note takes whatever width the other columns leave.
  int others = 0;
  for (int c = 0; c < kColumns; ++c)
    if (c != BoardModel::Note) others += columnWidth(c);
  setColumnWidth(BoardModel::Note, std::max(kMinNoteWidth, viewport()->width() - others));
}

void StaffListView::resizeEvent(QResizeEvent* e) {
  QTreeView::resizeEvent(e);
  fitNoteColumn();
}

void StaffListView::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    emit enterPressed();
    return;
  }
  // Shift+F10 opens the line's menu as the Menu key does: many keyboards have no Menu key.
  if (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier &&
      contextMenuPolicy() == Qt::CustomContextMenu) {
    const QModelIndex line = currentIndex();
    emit customContextMenuRequested(line.isValid() ? visualRect(line).center() : QPoint(0, 0));
    return;
  }
  QTreeView::keyPressEvent(e);
}

void StaffListView::doItemsLayout() {
  QTreeView::doItemsLayout();
  m_layoutPending = false;
  m_rowHeight = m_model.rowCount() > 0 ? rowHeight(m_model.index(0, 0)) : 0;
}

StaffListView::~StaffListView() {
  QAccessible::removeActivationObserver(this);
}

void StaffListView::accessibilityActiveChanged(bool active) {
  m_model.setSpeaksLines(active);
}

void StaffListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                const QList<int>& roles) {
  // The base repaints the whole viewport for a change of more than one cell, and finding a
  // row's place would lay out every row again while a layout is pending. A changed line of
  // a flat list of rows of one height is one strip at a place worked out from its row.
  if (QAccessible::isActive() || topLeft.parent().isValid()) {
    QTreeView::dataChanged(topLeft, bottomRight, roles);
    // Rows whose lines changed places: the cells a screen reader holds are filed by row,
    // so it reads the table afresh.
    if (QAccessible::isActive() && topLeft.row() != bottomRight.row()) {
      QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
      QAccessible::updateAccessibility(&reset);
    }
    return;
  }
  if (m_layoutPending) return;  // the coming layout repaints everything
  const int row = topLeft.row();
  if (row != bottomRight.row() || m_rowHeight <= 0) {
    viewport()->update();
    return;
  }
  const QRect strip(0, row * m_rowHeight - verticalOffset(), viewport()->width(), m_rowHeight);
  if (strip.intersects(viewport()->rect())) viewport()->update(strip);
}
