/*
 * Builds the Groups menu: a fixed Group Membership entry and a separator, then one checkable entry
 * per group, at most GroupStore::kMaxListed of them, gathered in an exclusive action group. The
 * BuildGroupsMenu without arguments reads the groups by name from the session. showGroups rebuilds
 * only when the groups' signature differs from the one last built. Each entry carries its group
 * id, reports a click through groupClicked, and reports becoming the checked one through
 * shownGroupChanged. SaveDisplayGroup writes the session's display group back to the local user's
 * staff row.
 */
#include "gui/main/GroupsMenu.h"

#include <QActionGroup>
#include <algorithm>

#include "core/Session.h"
#include "core/platform/AppError.h"
#include "gui/seams/Prompts.h"
#include "gui/widgets/StateImages.h"

GroupsMenu::GroupsMenu(Session& session, const StateImages& images, QWidget* parent)
    : QMenu(tr("&Groups"), parent),
      m_session(session),
      m_images(images),
      m_entries(new QActionGroup(this)) {
  setObjectName(QStringLiteral("menGroups"));
  // Checking one entry unchecks the previous one, which toggles off without emitting anything.
  m_entries->setExclusive(true);
}

void GroupsMenu::BuildGroupsMenu() {
  withContext(QStringLiteral("TfrmMain.BuildGroupsMenu>"),
              [this] { rebuild(m_session.groups().byName()); });
}

void GroupsMenu::BuildGroupsMenu(const std::vector<Group>& groups) {
  withContext(QStringLiteral("TfrmMain.BuildGroupsMenu>"), [&] { rebuild(groups); });
}

void GroupsMenu::showGroups(const std::vector<Group>& groups) {
  if (SignatureOf(groups) != m_shown) rebuild(groups);
}

void GroupsMenu::rebuild(const std::vector<Group>& groups) {
  // Recorded before the early return, so an empty list also counts as shown; showGroups then
  // neither rebuilds it nor repeats the No groups box.
  m_shown = SignatureOf(groups);
  for (QAction* a : actions()) {
    removeAction(a);
    m_entries->removeAction(a);
    delete a;
  }
  QAction* membership = addAction(m_images.MenuImagesSmall.icon(5), tr("Group &Membership"));
  connect(membership, &QAction::triggered, this, &GroupsMenu::membershipClicked);
  addSeparator();
  if (groups.empty()) {
    Prompts::show(MsgType::Plain, MsgButtons::Ok, tr("No groups"));
    return;
  }
  const auto listed = std::min<std::size_t>(groups.size(), GroupStore::kMaxListed);
  if (groups.size() > listed && !m_toldTooMany) {
    m_toldTooMany = true;
    Prompts::show(MsgType::Warning, MsgButtons::Ok,
                  tr("The database holds more than %n groups. The Groups menu lists the first %n "
                     "by name.",
                     nullptr, GroupStore::kMaxListed));
  }
  for (std::size_t i = 0; i < listed; ++i) {
    const Group& g = groups[i];
    // A group's name is data: an "&" in it is shown, not taken as a mnemonic.
    QAction* entry = addAction(QString(g.name).replace(QLatin1Char('&'), QStringLiteral("&&")));
    entry->setData(g.id);
    entry->setCheckable(true);
    entry->setActionGroup(m_entries);
    connect(entry, &QAction::toggled, this, [this, name = g.name](bool on) {
      if (on) emit shownGroupChanged(name);
    });
    // Set after the toggled connection, so the displayed group's entry emits shownGroupChanged
    // during the rebuild itself.
    entry->setChecked(g.id == m_session.displayGroup());
    connect(entry, &QAction::triggered, this, [this, entry] { emit groupClicked(entry); });
  }
}

void GroupsMenu::SaveDisplayGroup() {
  try {
    m_session.staff().saveDisplayGroup(m_session.localUserId(), m_session.displayGroup());
  } catch (const AppError& e) {
    Prompts::show(MsgType::Warning, MsgButtons::Ok,
                  tr("Cannot Update DisplayGroup : %1").arg(e.message()));
  }
}
