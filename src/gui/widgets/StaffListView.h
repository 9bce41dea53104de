#pragma once

#include <QAccessible>
#include <QTimer>
#include <QTreeView>

#include "core/board/BoardOrder.h"

class BoardDelegate;
class BoardModel;
struct StateImages;

// A list of staff lines in report style: grid lines, whole-row selection, the state's
// picture, an overdue time in bold red. It shows the model's order, by last name unless the
// user sorts by a column header (name, status or due-back time). The selection and the
// scroll position follow the people across any change of the model. Enter is told apart so
// it can act like a double click.
class StaffListView : public QTreeView, public QAccessible::ActivationObserver {
  Q_OBJECT
 public:
  static constexpr int kColumns = 6;

  StaffListView(BoardModel& model, const StateImages& images, QWidget* parent = nullptr);
  ~StaffListView() override;
  // A screen reader came or went: the model tells the sentences of changed lines meanwhile.
  void accessibilityActiveChanged(bool active) override;

  BoardModel& boardModel() const { return m_model; }
  BoardDelegate& delegate() const { return *m_delegate; }
  const BoardOrder& order() const;
  void sortBy(const BoardOrder& order);
  // The minute timer: the Back column is worked out again as the clock passes.
  const QTimer& backTimer() const { return m_backTimer; }

  // The user of the selected line, 0 when none is selected.
  int selectedUserId() const;
  // The user of the line at a point of the viewport, 0 below the lines.
  int userIdAt(const QPoint& at) const;

  // Widths of every column; the note's is worked out from the others.
  QList<int> columnWidths() const;
  void setColumnWidths(const QList<int>& widths);

 signals:
  void enterPressed();
  // The user chose a line (not a change of the model that keeps the same person selected).
  void userSelected(int userId);
  void userActivated(int userId);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles) override;

 public:
  void doItemsLayout() override;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void onSortIndicatorChanged(int column, Qt::SortOrder order);
  void showOrderOnHeader();
  void fitNoteColumn();
  void startBackTimer();

  BoardModel& m_model;
  BoardDelegate* m_delegate = nullptr;
  QTimer m_backTimer;
  // Across a reset of the model: whom the selection showed, and the scroll position.
  int m_keptUser = 0;
  int m_keptScroll = 0;
  bool m_restoring = false;
  // Until the view lays its rows out again (after rows come, go or move), the whole viewport
  // is repainted anyway; the height of a row is taken from the last layout.
  bool m_layoutPending = true;
  int m_rowHeight = 0;
};
