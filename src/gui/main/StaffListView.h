#pragma once

#include <QMultiHash>
#include <QTimer>
#include <QTreeWidget>
#include <vector>

#include "gui/main/BoardLine.h"

class StateCatalogue;
struct JournalRow;
struct StaffLine;
struct StateImages;

// The staff list: a report-style list with grid lines and whole-row selection. It shows
// the listing's order by last name unless the user sorts by a column header (name, status
// or due-back time). It keeps an index of each user's lines and moves only the lines a
// journal pass changes, so a pass costs the same however long the board is. Enter is told
// apart so it can act like a double click.
class StaffListView : public QTreeWidget {
  Q_OBJECT
 public:
  static constexpr int kColumns = 6;
  static constexpr int kNoteColumn = StaffColumn::Note;

  explicit StaffListView(QWidget* parent = nullptr);

  // Fills the list in place, reusing its lines, in the order shown. Between lines the
  // window stays responsive (events are processed), so a slow share does not freeze it.
  void showLines(const std::vector<StaffLine>& lines, const StateCatalogue& states,
                 const StateImages& images);
  // Applies one journal row to every line of its user; `times` are the user's times as
  // read with the row (none keeps the line's own).
  void applyJournalRow(const JournalRow& row, const LineTimes* times, const StateCatalogue& states,
                       const StateImages& images);
  QList<QTreeWidgetItem*> linesOf(int userId) const;

  const BoardOrder& order() const { return m_context.order; }
  void sortBy(const BoardOrder& order);
  // Repaints the worked-out Back column: the clock may have passed a due-back time.
  void refreshBackTimes();
  const QTimer& backTimer() const { return m_backTimer; }

  // Widths of every column; the note's is worked out from the others.
  QList<int> columnWidths() const;
  void setColumnWidths(const QList<int>& widths);

 signals:
  void enterPressed();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void onSortIndicatorChanged(int column, Qt::SortOrder order);
  void showOrderOnHeader();
  void keepInOrder(BoardLine* line);
  void fitNoteColumn();
  void startBackTimer();
  BoardLine* lineAt(int row) const { return static_cast<BoardLine*>(topLevelItem(row)); }
  void indexLines();
  void reselect(int userId);

  BoardLineContext m_context;
  QMultiHash<int, QTreeWidgetItem*> m_linesByUser;
  QTimer m_backTimer;
  bool m_filling = false;  // the index is stale while the list is being filled
};
