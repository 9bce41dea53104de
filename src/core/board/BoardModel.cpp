/*
 * Keeps a board's staff lines as a flat table model and turns each new listing or journal row into
 * the smallest change signals it can. Lines live in m_lines in listing order, m_shown maps each
 * row to a line and m_rowOf maps back, while m_byUser finds a user's lines; reindex rebuilds the
 * last two after m_lines or m_shown change. showLines matches fresh lines to old ones by user and
 * occurrence, then removes, updates, reorders and inserts rows, and resets instead when most lines
 * differ. Back texts are worked out only when first read.
 */
#include "core/board/BoardModel.h"

#include <QStringBuilder>
#include <algorithm>
#include <numeric>

#include "core/board/BackWatch.h"
#include "core/journal/StatusJournal.h"
#include "core/platform/Clock.h"
#include "core/platform/DateTimeText.h"

namespace {
// The user fills the high 32 bits and the occurrence the low 32, so user 7's second line is (7 <<
// 32) | 1 and cannot meet another pair's value.
qint64 identity(int userId, int occurrence) {
  return (qint64{userId} << 32) | static_cast<quint32>(occurrence);
}
}  // namespace

BoardModel::BoardModel(QObject* parent) : QAbstractTableModel(parent) {}

// The old watch's connections to this model are cut first, so a replaced watch tells it nothing
// more.
void BoardModel::setWatch(const BackWatch* watch) {
  if (m_watch) disconnect(m_watch, nullptr, this, nullptr);
  m_watch = watch;
  if (!m_watch) return;
  // A watch is started or ended now and then: every name cell is told.
  connect(m_watch, &BackWatch::changed, this, [this] {
    if (rowCount() > 0)
      emit dataChanged(index(0, Name), index(rowCount() - 1, Name), {WatchedRole, Qt::ToolTipRole});
  });
  connect(m_watch, &QObject::destroyed, this, [this] { m_watch = nullptr; });
}

BoardModel::Line BoardModel::makeLine(StaffLine&& staff, const StateCatalogue& states,
                                      int listingPos) const {
  Line line;
  line.staff = std::move(staff);
  const StaffLine& s = line.staff;
  line.note = NoteOnOneLine(s.note);
  line.state = states.text(s.status);
  line.key = KeyOf(listingPos, line.state, s.times);
  return line;
}

QString BoardModel::nameOf(const Line& line) {
  return line.staff.lastName % QLatin1String(", ") % line.staff.firstName;
}

const BackText& BoardModel::backOf(const Line& line) const {
  // Worked out at the clock's time on the first ask and kept in the mutable field; applyJournalRow
  // drops it so the next ask works it out again.
  if (!line.back) line.back = DescribeBack(line.state.away, line.staff.times, Clock::now());
  return *line.back;
}

bool BoardModel::backDiffers(const Line& shown, const Line& fresh) const {
  // Asking for the fresh line's Back text keeps it on that line, so the line that replaces the
  // shown one arrives with it already worked out.
  if (!shown.back) return false;
  const BackText& now = backOf(fresh);
  return now.text != shown.back->text || now.overdue != shown.back->overdue;
}

// The columns whose shown value differs between two versions of a line, as a span.
std::optional<std::pair<int, int>> BoardModel::changedColumns(const Line& a, const Line& b) const {
  // A tooltip is asked for when it shows: only what the cells paint counts.
  const bool changed[ColumnCount] = {
      a.staff.lastName != b.staff.lastName || a.staff.firstName != b.staff.firstName ||
          a.state.imageIndex != b.state.imageIndex,
      a.state.text != b.state.text || a.staff.times.available != b.staff.times.available,
      a.note != b.note,
      a.staff.phone != b.staff.phone,
      a.staff.mobile != b.staff.mobile,
      backDiffers(a, b),
  };
  // One span from the first to the last changed column: if only Note (2) and Mobile (4) differ,
  // the span is 2..4 and Phone is told too, in one signal.
  int first = -1, last = -1;
  for (int c = 0; c < ColumnCount; ++c)
    if (changed[c]) {
      if (first < 0) first = c;
      last = c;
    }
  if (first < 0) return std::nullopt;
  return std::pair{first, last};
}

void BoardModel::showLines(std::vector<StaffLine> lines, const StateCatalogue& states) {
  std::vector<Line> fresh;
  fresh.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    fresh.push_back(makeLine(std::move(lines[i]), states, static_cast<int>(i)));

  // The same person keeps their row: a line is known by its user and, for someone listed
  // twice, by which of their lines it is.
  QHash<qint64, int> oldByIdentity;
  oldByIdentity.reserve(static_cast<qsizetype>(m_lines.size()));
  {
    QHash<int, int> seen;
    for (std::size_t j = 0; j < m_lines.size(); ++j) {
      const int user = m_lines[j].staff.userId;
      oldByIdentity.insert(identity(user, seen[user]++), static_cast<int>(j));
    }
  }
  std::vector<int> newToOld(fresh.size(), -1);
  std::vector<int> oldToNew(m_lines.size(), -1);
  std::size_t matched = 0;
  {
    QHash<int, int> seen;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
      const int user = fresh[i].staff.userId;
      const auto it = oldByIdentity.constFind(identity(user, seen[user]++));
      if (it == oldByIdentity.cend()) continue;
      newToOld[i] = *it;
      oldToNew[*it] = static_cast<int>(i);
      ++matched;
    }
  }
  // Unmatched old plus unmatched fresh lines. With 10 old, 10 fresh and 7 matched, changes is 6
  // and 12 > 10 resets; with 8 matched, 8 > 10 fails and rows are updated in place. An empty side
  // always resets.
  const std::size_t changes = (m_lines.size() - matched) + (fresh.size() - matched);
  if (m_lines.empty() || fresh.empty() || changes * 2 > std::max(m_lines.size(), fresh.size())) {
    resetTo(std::move(fresh));
    return;
  }

  // Those who went, then the lines that stay, then those who came.
  std::vector<int> goneRows;
  // Rows come from m_rowOf before any removal; m_rowOf stays stale until the reindex below.
  for (std::size_t j = 0; j < m_lines.size(); ++j)
    if (oldToNew[j] < 0) goneRows.push_back(m_rowOf[j]);
  removeShownRows(std::move(goneRows));

  struct Change {
    int row, first, last;
  };
  std::vector<Change> changed;
  std::vector<int> shown;
  shown.reserve(fresh.size());
  // Every line left in m_shown was matched, so oldToNew is not -1 here; the rows recorded already
  // count the removals, and cells are told only after the new lines and indexes are in place.
  for (std::size_t row = 0; row < m_shown.size(); ++row) {
    const int j = m_shown[row];
    const int i = oldToNew[j];
    if (const auto span = changedColumns(m_lines[j], fresh[i]))
      changed.push_back({static_cast<int>(row), span->first, span->second});
    shown.push_back(i);
  }
  m_lines = std::move(fresh);
  m_shown = std::move(shown);
  reindex();
  for (const Change& c : changed) emitChanged(c.row, c.first, c.last);

  // A renamed person or a changed state may have moved a line's place.
  bool inOrder = true;
  for (std::size_t row = 1; row < m_shown.size() && inOrder; ++row)
    inOrder = !before(m_shown[row], m_shown[row - 1]);
  if (!inOrder) {
    // oldShown keeps each row's line before the sort, so a persistent index at old row r moves to
    // m_rowOf[oldShown[r]], the row now holding the same line.
    const std::vector<int> oldShown = m_shown;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList from = persistentIndexList();
    std::stable_sort(m_shown.begin(), m_shown.end(), [this](int a, int b) { return before(a, b); });
    reindex();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& idx : from) to << index(m_rowOf[oldShown[idx.row()]], idx.column());
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
  }

  // Fresh lines without an old match go in, in listing order; the rows from the insert point down
  // are renumbered so m_rowOf is right for the next insert.
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    if (newToOld[i] >= 0) continue;
    const int index = static_cast<int>(i);
    const int row = placeOf(index);
    beginInsertRows({}, row, row);
    m_shown.insert(m_shown.begin() + row, index);
    for (std::size_t r = row; r < m_shown.size(); ++r) m_rowOf[m_shown[r]] = static_cast<int>(r);
    endInsertRows();
  }
}

void BoardModel::resetTo(std::vector<Line> lines) {
  beginResetModel();
  m_lines = std::move(lines);
  m_shown.resize(m_lines.size());
  std::iota(m_shown.begin(), m_shown.end(), 0);
  // With a default BoardOrder no sort runs and the rows follow the listing's order.
  if (!(m_order == BoardOrder{}))
    std::stable_sort(m_shown.begin(), m_shown.end(), [this](int a, int b) { return before(a, b); });
  reindex();
  endResetModel();
}

void BoardModel::reindex() {
  // A line not in m_shown keeps -1 as its row; m_byUser is rebuilt because line indexes shift
  // whenever m_lines is replaced or compacted.
  m_rowOf.assign(m_lines.size(), -1);
  for (std::size_t row = 0; row < m_shown.size(); ++row)
    m_rowOf[m_shown[row]] = static_cast<int>(row);
  m_byUser.clear();
  m_byUser.reserve(static_cast<qsizetype>(m_lines.size()));
  for (std::size_t j = 0; j < m_lines.size(); ++j)
    m_byUser.insert(m_lines[j].staff.userId, static_cast<int>(j));
}

void BoardModel::removeShownRows(std::vector<int> rows) {
  // From the bottom up, a block of neighbouring rows at a time.
  std::sort(rows.begin(), rows.end(), std::greater<>());
  // Bottom-up, so rows still waiting keep their numbers; rows 3, 4, 5 and 9 give a removal of 9,
  // then one of 3..5. m_rowOf is not touched: callers reindex after.
  std::size_t k = 0;
  while (k < rows.size()) {
    int first = rows[k];
    const int last = first;
    while (k + 1 < rows.size() && rows[k + 1] == first - 1) first = rows[++k];
    ++k;
    beginRemoveRows({}, first, last);
    m_shown.erase(m_shown.begin() + first, m_shown.begin() + last + 1);
    endRemoveRows();
  }
}

void BoardModel::applyJournalRow(const JournalRow& row, const LineTimes* times,
                                 const StateCatalogue& states) {
  const std::vector<int> rows = rowsOf(row.userId);
  // A row for a user the board does not show changes nothing.
  if (rows.empty()) return;
  if (row.stateId == kUserDeletedState) {
    removeShownRows(rows);
    // The storage closes up behind the rows that went.
    std::vector<int> newIndex(m_lines.size(), -1);
    std::vector<Line> kept;
    kept.reserve(m_lines.size());
    for (std::size_t j = 0; j < m_lines.size(); ++j)
      if (m_lines[j].staff.userId != row.userId) {
        newIndex[j] = static_cast<int>(kept.size());
        kept.push_back(std::move(m_lines[j]));
      }
    m_lines = std::move(kept);
    for (int& j : m_shown) j = newIndex[j];
    reindex();
    return;
  }
  const StateText state = states.text(row.stateId);
  for (auto it = m_byUser.constFind(row.userId); it != m_byUser.cend() && it.key() == row.userId;
       ++it) {
    const int j = it.value();
    Line updated = m_lines[j];
    updated.staff.status = row.stateId;
    updated.staff.note = row.note;
    if (times) updated.staff.times = *times;
    updated.note = NoteOnOneLine(row.note);
    updated.state = state;
    // The listing position stays, so the key changes only with state and times; with the Back text
    // dropped, changedColumns works it out anew for the comparison.
    updated.back.reset();
    updated.key = KeyOf(updated.key.listingPos, state, updated.staff.times);
    const auto span = changedColumns(m_lines[j], updated);
    m_lines[j] = std::move(updated);
    if (span) emitChanged(m_rowOf[j], span->first, span->second);
    keepInOrder(j);
  }
}

void BoardModel::emitChanged(int row, int first, int last) {
  emit dataChanged(index(row, first), index(row, last));
  // A span starting at Name already told that cell with every role; otherwise it gets a second
  // signal for its spoken sentence.
  if (m_speaksLines && first > Name)
    emit dataChanged(index(row, Name), index(row, Name), {Qt::AccessibleTextRole});
}

void BoardModel::refreshBackTimes() {
  const QDateTime now = Clock::now();
  int first = -1;
  // Neighbouring changed rows are told as one range: if rows 2 and 3 change and row 4 does not,
  // reaching row 4 tells 2..3; the last flush closes a run that reaches the bottom.
  const auto flush = [&](int row) {
    if (first >= 0) {
      emit dataChanged(index(first, Back), index(row - 1, Back));
      if (m_speaksLines)
        emit dataChanged(index(first, Name), index(row - 1, Name), {Qt::AccessibleTextRole});
    }
    first = -1;
  };
  const int rows = static_cast<int>(m_shown.size());
  for (int row = 0; row < rows; ++row) {
    Line& line = m_lines[m_shown[row]];
    bool changed = false;
    // Only a line with a due-back time has a Back text that the clock can change, and
    // only one that was asked for can have been painted.
    if (line.key.dueBack && line.back) {
      BackText back = DescribeBack(line.state.away, line.staff.times, now);
      changed = back.text != line.back->text || back.overdue != line.back->overdue;
      if (changed) line.back = std::move(back);
    }
    if (changed && first < 0) first = row;
    if (!changed) flush(row);
  }
  flush(rows);
}

std::vector<int> BoardModel::rowsOf(int userId) const {
  std::vector<int> rows;
  for (auto it = m_byUser.constFind(userId); it != m_byUser.cend() && it.key() == userId; ++it)
    rows.push_back(m_rowOf[it.value()]);
  std::sort(rows.begin(), rows.end());
  return rows;
}

std::optional<bool> BoardModel::awayOf(int userId) const {
  // For a user listed more than once, only one of their lines is read.
  const auto it = m_byUser.constFind(userId);
  if (it == m_byUser.cend()) return std::nullopt;
  return m_lines[it.value()].state.away;
}

int BoardModel::userIdAt(int row) const {
  // A row out of range gives 0.
  if (row < 0 || row >= rowCount()) return 0;
  return m_lines[m_shown[row]].staff.userId;
}

int BoardModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the root has rows; any valid parent has none.
  return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

int BoardModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}
