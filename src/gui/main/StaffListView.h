#pragma once

#include <QMultiHash>
#include <QTreeWidget>
#include <vector>

class StateCatalogue;
struct JournalRow;
struct StaffLine;
struct StateImages;

// The staff list: a report-style list with grid lines, whole-row selection and no
// sorting. It keeps an index of each user's lines, so a journal pass costs the same
// however long the board is; Enter is told apart so it can act like a double click.
class StaffListView : public QTreeWidget {
  Q_OBJECT
 public:
  explicit StaffListView(QWidget* parent = nullptr);

  // Fills the list in place, reusing its lines. Between lines the window stays
  // responsive (events are processed), so a slow share does not freeze it.
  void showLines(const std::vector<StaffLine>& lines, const StateCatalogue& states,
                 const StateImages& images);
  // Applies one journal row to every line of its user.
  void applyJournalRow(const JournalRow& row, const StateCatalogue& states,
                       const StateImages& images);
  QList<QTreeWidgetItem*> linesOf(int userId) const;

 signals:
  void enterPressed();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void indexLines();
  void reselect(int userId);
  QMultiHash<int, QTreeWidgetItem*> m_linesByUser;
  bool m_filling = false;  // the index is stale while the list is being filled
};
