#pragma once

#include <QMenu>

class StateCatalogue;
struct StateImages;

// The user menu: the commands about one staff member (the one the commands act on), every
// state of the catalogue, and for administrators "Delete User". The context menu of the
// board and of the search results, and the tray's "ChangeStatus".
class UserMenu : public QMenu {
  Q_OBJECT
 public:
  UserMenu(const StateImages& images, QWidget* parent);
  void BuildAdminMenu(const StateCatalogue& states, bool administrator);

 signals:
  void emailClicked();
  void messageClicked();
  void detailsClicked();
  void membershipClicked();
  void stateClicked(QAction* entry);  // the entry carries the state in its data
  void deleteClicked();

 private:
  const StateImages& m_images;
};
