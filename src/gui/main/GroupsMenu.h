#pragma once

#include <QMenu>

class QActionGroup;
class Session;
struct StateImages;

// The Groups menu: "Group Membership", then every group by name with the displayed one
// checked.
class GroupsMenu : public QMenu {
  Q_OBJECT
 public:
  GroupsMenu(Session& session, const StateImages& images, QWidget* parent);
  void BuildGroupsMenu();

 signals:
  void membershipClicked();
  void groupClicked(QAction* entry);

 private:
  Session& m_session;
  const StateImages& m_images;
  QActionGroup* m_entries;
};
