#pragma once

#include <QMenu>
#include <vector>

#include "core/board/BoardReader.h"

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
  // The same from groups read already.
  void BuildGroupsMenu(const std::vector<Group>& groups);
  // Rebuilds the entries when the groups differ from those shown (count or highest id).
  void showGroups(const std::vector<Group>& groups);
  // Keeps the displayed group in the local user's row; a failure is told, not thrown.
  void SaveDisplayGroup();

 signals:
  void membershipClicked();
  void groupClicked(QAction* entry);
  // The group the board shows, whenever its entry becomes the checked one.
  void shownGroupChanged(const QString& name);

 private:
  Session& m_session;
  const StateImages& m_images;
  void rebuild(const std::vector<Group>& groups);
  QActionGroup* m_entries;
  GroupsSignature m_shown;
  bool m_toldTooMany = false;  // once a session
};
