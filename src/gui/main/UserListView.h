#pragma once

#include <QTreeWidget>

// The staff list: a report-style list with grid lines, whole-row selection and no
// sorting. It tells of typed keys so the board can treat Enter like a double click.
class UserListView : public QTreeWidget {
  Q_OBJECT
 public:
  explicit UserListView(QWidget* parent = nullptr);

 signals:
  void keyPressed(int key);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
};

// Roles of a line's first column.
constexpr int kUserIdRole = Qt::UserRole;
constexpr int kImageIndexRole = Qt::UserRole + 1;
