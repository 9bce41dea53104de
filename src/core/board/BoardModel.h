#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <optional>
#include <vector>

#include "core/board/BoardOrder.h"
#include "core/staff/BackTime.h"
#include "core/staff/StaffQueries.h"
#include "core/staff/StateCatalogue.h"

struct JournalRow;
class BackWatch;

// The lines of a board, in the order it shows them: the staff list, the search results and
// any other view of staff lines read this model. A change is told with the smallest signals
// that are true: the changed cells of a changed line, rows for people who come or go, the
// rows between its two places for a line whose place changes (the indexes kept on them
// follow their people), and a reset only when most lines are new. Belongs to the thread
// that owns it.
class BoardModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { Name, Status, Note, Phone, Mobile, Back, ColumnCount };
  enum Role {
    UserIdRole = Qt::UserRole,
    IconIndexRole,    // the index of the state's picture
    SortKeyRole,      // what the column sorts by
    OverdueRole,      // due back, and that time has passed
    UnavailableRole,  // the person asks not to be called
    WatchedRole,      // the user is told when the person is back
    OverdueByRole,    // how long overdue ("25 min"); empty when not
  };

  explicit BoardModel(QObject* parent = nullptr);
  // A screen reader listens: a change of a line's status, note or Back text also tells its
  // Name cell, which reads the whole line as one sentence. Off, nothing is told twice.
  void setSpeaksLines(bool on) { m_speaksLines = on; }
  // Whose lines are marked as watched; the marks follow the watch's changes.
  void setWatch(const BackWatch* watch);

  // The whole board, in the listing's order; the lines already shown are updated in place.
  void showLines(std::vector<StaffLine> lines, const StateCatalogue& states);
  // One journal row for every line of its user; `times` are the user's times as read with
  // the row (none keeps the line's own). A deleted user's lines go.
  void applyJournalRow(const JournalRow& row, const LineTimes* times, const StateCatalogue& states);
  // Works the Back column out again at the clock's time; only the cells whose text or
  // overdue mark changes are told.
  void refreshBackTimes();

  bool hasUser(int userId) const { return m_byUser.contains(userId); }
  // Whether the user's state is one of those away from the desk; none when not shown.
  std::optional<bool> awayOf(int userId) const;
  std::vector<int> rowsOf(int userId) const;  // ascending
  int userIdAt(int row) const;

  const BoardOrder& order() const { return m_order; }
  void setOrder(const BoardOrder& order);
  // The header's columns: the name, the status and the Back column give an order.
  static int columnOf(BoardSort by);
  static std::optional<BoardSort> sortOf(int column);
  void sort(int column, Qt::SortOrder order) override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  struct Line {
    StaffLine staff;
    QString note;  // on one line
    StateText state;
    // Worked out when first asked for: most lines of a large board are never painted.
    mutable std::optional<BackText> back;
    LineKey key;
  };
  // "Last, First", made when a view asks: a rebuild need not touch every name again.
  static QString nameOf(const Line& line);
  const BackText& backOf(const Line& line) const;
  // The line read out as one sentence: "Smith, Anna, Lunch, back 13:30, overdue 10 min".
  QString spokenLine(const Line& line) const;
  // Whether the Back cell of a shown line reads differently in its new version. A Back
  // text nobody asked for was never painted, so it cannot be painted wrong.
  bool backDiffers(const Line& shown, const Line& fresh) const;
  Line makeLine(StaffLine&& staff, const StateCatalogue& states, int listingPos) const;
  std::optional<std::pair<int, int>> changedColumns(const Line& a, const Line& b) const;
  QString toolTip(const Line& line) const;
  bool before(int a, int b) const { return Before(m_lines[a].key, m_lines[b].key, m_order); }
  // The row where line `index` belongs among the shown rows but itself.
  int placeOf(int index) const;
  void keepInOrder(int index);
  void emitChanged(int row, int first, int last);
  void removeShownRows(std::vector<int> rows);
  void reindex();
  void resetTo(std::vector<Line> lines);

  std::vector<Line> m_lines;      // in the listing's order
  std::vector<int> m_shown;       // row -> line
  std::vector<int> m_rowOf;       // line -> row
  QMultiHash<int, int> m_byUser;  // user -> lines
  BoardOrder m_order;
  const BackWatch* m_watch = nullptr;
  bool m_speaksLines = false;
};
