#pragma once

#include <QMenu>
#include <functional>
#include <vector>

class StateCatalogue;
struct StateImages;

// The user menu: the commands about one staff member, every state of the catalogue, and
// for administrators "Delete User". The context menu of the board and of the search
// results, and the tray's "ChangeStatus".
//
// The menu is always opened for one user, and each command tells that user: what is
// selected anywhere else when the command runs (a search, another line) does not count.
class UserMenu : public QMenu {
  Q_OBJECT
 public:
  UserMenu(const StateImages& images, QWidget* parent);
  void BuildAdminMenu(const StateCatalogue& states, bool administrator);
  void popupFor(int userId, const QPoint& at);
  // Whom a menu is for, for its title line, and whether its states set the person's own
  // status (they do on a colleague's menu unless one may set anyone's).
  struct Person {
    QString name;
    bool statesSetOwn = true;
    bool watchable = false;  // a colleague, not oneself
    bool watched = false;
    bool keepWatching = false;
  };
  void setPersonLookup(std::function<Person(int userId)> lookup) { m_person = std::move(lookup); }
  int userId() const { return m_userId; }
  // While no status can be set (not registered, a read-only board), the states are shown
  // disabled under the reason; an empty reason enables them.
  void setStatesBlocked(const QString& reason);

 signals:
  void emailClicked(int userId);
  void messageClicked(int userId);
  void detailsClicked(int userId);
  void membershipClicked(int userId);
  void stateClicked(QAction* entry, int userId);  // the entry carries the state in its data
  void deleteClicked(int userId);
  void watchClicked(int userId, bool on);
  void keepWatchingClicked(int userId, bool on);

 private:
  void describe();
  const StateImages& m_images;
  std::function<Person(int)> m_person;
  QAction* m_title = nullptr;
  QAction* m_statesHeading = nullptr;
  std::vector<QAction*> m_stateEntries;
  QString m_statesBlocked;
  // In the menu only when it is opened for a colleague.
  QAction* m_watch = nullptr;
  QAction* m_keepWatching = nullptr;
  QAction* m_afterWatch = nullptr;
  int m_userId = 0;
};
