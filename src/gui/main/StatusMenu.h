#pragma once

#include <QMenu>

class StatusToolBar;

// "Status" in the menu bar: the toolbar's states as entries that set one's own status, the
// first nine on Ctrl+1 to Ctrl+9. It follows the toolbar: the same states, enabled alike,
// and an entry presses its button.
class StatusMenu : public QMenu {
  Q_OBJECT
 public:
  StatusMenu(StatusToolBar& toolBar, QWidget* parent);

 private:
  void rebuild();
  StatusToolBar& m_toolBar;
};
