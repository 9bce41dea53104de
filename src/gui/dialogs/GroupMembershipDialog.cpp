/*
 * Shows a user's group memberships in two lists, the groups not joined and the groups joined, with
 * arrow buttons that move entries between them; administrators may also add and delete groups.
 * Each item carries its group id under kGroupIdRole. prepare sets the user and the edit permission
 * before a showing. FormShow fills both lists from the session and makes group 0 unselectable in
 * "Member of", which is the mark that keeps it from being moved out. OK writes the joined list
 * only when editing was allowed, and OK, Cancel and closing all clear that permission, so each
 * editable showing needs a fresh prepare.
 */
#include "gui/dialogs/GroupMembershipDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <iterator>

#include "core/Session.h"
#include "gui/dialogs/GroupNamePrompt.h"
#include "gui/seams/Failures.h"
#include "gui/seams/Modal.h"
#include "gui/seams/Prompts.h"

namespace {
constexpr int kGroupIdRole = Qt::UserRole;

// Group 0 holds everyone for good: its entry under "Member of:" cannot be moved out.
bool movable(const QListWidgetItem* item) {
  // FormShow clears selectability only on group 0 in "Member of", so this flag is the only test of
  // whether an entry can move.
  return item->flags().testFlag(Qt::ItemIsSelectable);
}

// UpdateMoveButtons enables a pair of arrows only when this is above zero, so a member list
// holding just group 0 disables both leave arrows.
int movableCount(const QListWidget* list) {
  int n = 0;
  for (int i = 0; i < list->count(); ++i) n += movable(list->item(i)) ? 1 : 0;
  return n;
}

// A push button, so that Return on it presses it (it becomes the default while it has the
// focus) instead of closing the dialog.
QPushButton* moveButton(const QString& name, const QString& text, const QString& tip,
                        QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setAutoDefault(true);
  b->setToolTip(tip);
  QFont f = b->font();
  f.setBold(true);
  b->setFont(f);
  b->setFixedSize(32, 26);
  return b;
}
}  // namespace

GroupMembershipDialog::GroupMembershipDialog(Session& session, GroupNamePrompt& groupNamePrompt,
                                             QWidget* parent)
    : ModalDialog(parent), m_session(session), m_groupNamePrompt(groupNamePrompt) {
  setObjectName(QStringLiteral("frmSelectGroups"));
  setWindowTitle(tr("Choices Dialog"));
  auto* grid = new QGridLayout(this);
  m_notMemberOf = new QListWidget(this);
  m_notMemberOf->setObjectName(QStringLiteral("SrcList"));
  m_notMemberOf->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Only this list sorts, so groups moved back take their alphabetical place, while "Member of"
  // keeps the order in which entries arrived.
  m_notMemberOf->setSortingEnabled(true);
  m_memberOf = new QListWidget(this);
  m_memberOf->setObjectName(QStringLiteral("DstList"));
  m_memberOf->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* notMemberCaption = new QLabel(tr("&Not member of:"), this);
  notMemberCaption->setBuddy(m_notMemberOf);
  auto* memberCaption = new QLabel(tr("&Member of:"), this);
  memberCaption->setBuddy(m_memberOf);
  grid->addWidget(notMemberCaption, 0, 0);
  grid->addWidget(memberCaption, 0, 2);
  grid->addWidget(m_notMemberOf, 1, 0);
  grid->addWidget(m_memberOf, 1, 2);
  auto* moves = new QVBoxLayout();
  moves->addStretch();
  //: Arrow from "Not member of" to "Member of"; turn it round where the lists swap sides.
  m_include = moveButton(QStringLiteral("IncludeBtn"), tr(">"), tr("Join the chosen groups"), this);
  //: Arrow from "Not member of" to "Member of", for every group.
  m_includeAll = moveButton(QStringLiteral("IncAllBtn"), tr(">>"), tr("Join every group"), this);
  //: Arrow from "Member of" to "Not member of".
  m_exclude =
      moveButton(QStringLiteral("ExcludeBtn"), tr("<"), tr("Leave the chosen groups"), this);
  //: Arrow from "Member of" to "Not member of", for every group.
  m_excludeAll = moveButton(QStringLiteral("ExAllBtn"), tr("<<"),
                            tr("Leave every group but the one for everyone"), this);
  // Off until FormShow fills the lists and UpdateMoveButtons sets all four from what they hold.
  m_exclude->setEnabled(false);
  m_excludeAll->setEnabled(false);
  for (QPushButton* b : {m_include, m_includeAll, m_exclude, m_excludeAll}) moves->addWidget(b);
  moves->addStretch();
  grid->addLayout(moves, 1, 1);
  m_addGroup =
      new QPushButton(QIcon(QStringLiteral(":/icons/state13.svg")), tr("&Add Group"), this);
  m_addGroup->setObjectName(QStringLiteral("bbAddGroup"));
  m_deleteGroup =
      new QPushButton(QIcon(QStringLiteral(":/icons/state12.svg")), tr("&Delete Group"), this);
  m_deleteGroup->setObjectName(QStringLiteral("bbDelGroup"));
  m_addGroup->setAutoDefault(false);
  m_deleteGroup->setAutoDefault(false);
  grid->addLayout(okCancelRow(m_ok, m_cancel, {m_addGroup, m_deleteGroup}), 2, 0, 1, 3);
  // Tab follows the screen: one list, the arrows between, the other list, the buttons.
  QWidget* const order[] = {m_notMemberOf, m_include,  m_includeAll, m_exclude,
                            m_excludeAll,  m_memberOf, m_addGroup,   m_deleteGroup};
  // Chains each widget to the next one, so Tab goes through them in the order of the array.
  for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  // Runs each handler inside Failures::guard.
  auto on = [this](QAbstractButton* button, void (GroupMembershipDialog::*handler)()) {
    connect(button, &QAbstractButton::clicked, this,
            [this, handler] { Failures::guard(this, [&] { (this->*handler)(); }); });
  };
  on(m_include, &GroupMembershipDialog::IncludeBtnClick);
  on(m_includeAll, &GroupMembershipDialog::IncAllBtnClick);
  on(m_exclude, &GroupMembershipDialog::ExcludeBtnClick);
  on(m_excludeAll, &GroupMembershipDialog::ExcAllBtnClick);
  on(m_addGroup, &GroupMembershipDialog::bbAddGroupClick);
  on(m_deleteGroup, &GroupMembershipDialog::bbDelGroupClick);
  // Both lists report selection changes to SrcListClick, which remembers the group that "Delete
  // Group" acts on.
  for (QListWidget* list : {m_notMemberOf, m_memberOf})
    connect(list, &QListWidget::itemSelectionChanged, this,
            [this, list] { Failures::guard(this, [&] { SrcListClick(list); }); });
  bindOkCancel(
      m_ok, [this] { OKBtnClick(); }, m_cancel, [this] { CancelBtnClick(); });
}

// Only ever raises the permission: a call with false leaves one already given in force until OK,
// Cancel or closing clears it.
void GroupMembershipDialog::prepare(int userId, bool allowEdit) {
  m_userId = userId;
  if (allowEdit) m_allowEdit = true;
}

// Turning editing on enables all four arrows whatever the lists hold.
void GroupMembershipDialog::setEditable(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{m_include, m_includeAll, m_exclude,
                                                    m_excludeAll, m_notMemberOf, m_memberOf})
    w->setEnabled(on);
}

void GroupMembershipDialog::FormShow() {
  m_addGroup->setEnabled(m_session.isAdministrator());
  m_deleteGroup->setEnabled(m_session.isAdministrator());
  setEditable(true);
  m_selectedGroupId = -1;
  m_selectedGroupName.clear();
  // Whatever fails below, the lists end as editable as this showing allows.
  const auto finish = qScopeGuard([this] { setEditable(m_allowEdit); });

  // When no names are found, the title from the last showing stays.
  if (const auto name = m_session.staff().names(m_userId))
    //: %1 first name, %2 last name
    setWindowTitle(tr("Group Membership for %1 %2").arg(name->first, name->second));
  m_notMemberOf->clear();
  m_memberOf->clear();
  // Every group goes into "Not member of" first; the user's groups are then selected and moved in
  // one pass. MoveSelectedItems works from the last entry back, so with sorted A, B, C and
  // memberships in A and C, "Member of" shows C, then A.
  for (const Group& g : m_session.groups().all()) {
    auto* item = new QListWidgetItem(g.name);
    item->setData(kGroupIdRole, g.id);
    m_notMemberOf->addItem(item);
  }
  // A membership whose group is not listed selects nothing and is left out.
  for (int groupId : m_session.groups().membershipsOf(m_userId))
    for (int i = 0; i < m_notMemberOf->count(); ++i)
      if (m_notMemberOf->item(i)->data(kGroupIdRole).toInt() == groupId) {
        m_notMemberOf->item(i)->setSelected(true);
        break;
      }
  MoveSelectedItems(m_notMemberOf, m_memberOf);
  for (int i = 0; i < m_memberOf->count(); ++i) {
    QListWidgetItem* item = m_memberOf->item(i);
    if (item->data(kGroupIdRole).toInt() != 0) continue;
    item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    item->setToolTip(tr("Everyone stays a member of this group."));
  }
  UpdateMoveButtons();
  // Making row 0 current can also select it, so the selection is cleared; the arrows then act on
  // that current entry through chooseCurrentWhenNoneChosen.
  if (m_notMemberOf->count() > 0) {
    m_notMemberOf->setCurrentRow(0);
    m_notMemberOf->clearSelection();
  }
  // Nothing is picked for deletion until the user picks it.
  m_selectedGroupId = -1;
  m_selectedGroupName.clear();
}

// Walks backwards because takeItem shifts every later entry up by one.
void GroupMembershipDialog::MoveSelectedItems(QListWidget* from, QListWidget* to) {
  for (int i = from->count() - 1; i >= 0; --i) {
    if (!from->item(i)->isSelected() || !movable(from->item(i))) continue;
    QListWidgetItem* item = from->takeItem(i);
    item->setSelected(false);
    to->addItem(item);
  }
}

int GroupMembershipDialog::FirstSelectedIndex(QListWidget* list) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->isSelected()) return i;
  return -1;
}

// -1 (nothing was selected) becomes the first entry and an index past the end becomes the last.
// Example: the third of three entries moved away leaves two, so index 2 becomes 1.
void GroupMembershipDialog::SelectItemAt(QListWidget* list, int index) {
  list->setFocus();
  if (index == -1) index = 0;
  if (index > list->count() - 1) index = list->count() - 1;
  // An empty list has no entry to select.
  if (index >= 0) {
    list->clearSelection();
    list->item(index)->setSelected(true);
    list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
  }
  UpdateMoveButtons();
}

void GroupMembershipDialog::UpdateMoveButtons() {
  m_include->setEnabled(movableCount(m_notMemberOf) > 0);
  m_includeAll->setEnabled(movableCount(m_notMemberOf) > 0);
  m_exclude->setEnabled(movableCount(m_memberOf) > 0);
  m_excludeAll->setEnabled(movableCount(m_memberOf) > 0);
}

// Lets an arrow act on the entry that has the focus when nothing is selected, but never on group 0
// in "Member of".
void GroupMembershipDialog::chooseCurrentWhenNoneChosen(QListWidget* list) {
  if (FirstSelectedIndex(list) >= 0) return;
  QListWidgetItem* current = list->currentItem();
  if (current && movable(current)) current->setSelected(true);
}

void GroupMembershipDialog::IncludeBtnClick() {
  chooseCurrentWhenNoneChosen(m_notMemberOf);
  // Taken before the move, so that the next selection lands where the moved entries stood.
  const int p = FirstSelectedIndex(m_notMemberOf);
  MoveSelectedItems(m_notMemberOf, m_memberOf);
  SelectItemAt(m_notMemberOf, p);
}

void GroupMembershipDialog::ExcludeBtnClick() {
  chooseCurrentWhenNoneChosen(m_memberOf);
  const int p = FirstSelectedIndex(m_memberOf);
  MoveSelectedItems(m_memberOf, m_notMemberOf);
  SelectItemAt(m_memberOf, p);
}

void GroupMembershipDialog::moveAll(QListWidget* from, QListWidget* to) {
  // After what the other list holds, in the order they stood.
  for (int i = 0; i < from->count();) {
    if (!movable(from->item(i))) {
      ++i;
      continue;
    }
    QListWidgetItem* item = from->takeItem(i);
    item->setSelected(false);
    to->addItem(item);
  }
  SelectItemAt(from, 0);
}

void GroupMembershipDialog::IncAllBtnClick() {
  moveAll(m_notMemberOf, m_memberOf);
}

void GroupMembershipDialog::ExcAllBtnClick() {
  moveAll(m_memberOf, m_notMemberOf);
}

// With several entries selected, the last one in list order is the group remembered.
void GroupMembershipDialog::SrcListClick(QListWidget* clicked) {
  if (clicked->count() == 0) return;
  for (int i = 0; i < clicked->count(); ++i) {
    const QListWidgetItem* item = clicked->item(i);
    if (!item->isSelected()) continue;
    m_selectedGroupId = item->data(kGroupIdRole).toInt();
    m_selectedGroupName = item->text();
  }
}

void GroupMembershipDialog::bbAddGroupClick() {
  // FormShow rebuilds both lists from the session, so moves made in this showing and not yet
  // confirmed with OK are undone after adding a group.
  if (Modal::exec(m_groupNamePrompt) != QDialog::Accepted) return;
  const QString name = m_groupNamePrompt.groupName();
  if (m_session.groups().exists(name)) {
    Prompts::show(MsgType::Warning, MsgButtons::Ok, tr("Cannot create group.  Duplicate name."));
    return;
  }
  m_session.groups().add(name);
  FormShow();
}

void GroupMembershipDialog::bbDelGroupClick() {
  // -1 means nothing has been picked since the lists were filled; the confirmation defaults to No.
  if (m_selectedGroupId == -1) return;
  if (Prompts::show(MsgType::Confirmation, MsgButtons::YesNo, MsgAnswer::No,
                    tr("Delete Group %1?").arg(m_selectedGroupName)) != MsgAnswer::Yes)
    return;
  // As after adding, the rebuild undoes moves not yet confirmed with OK.
  m_session.groups().remove(m_selectedGroupId);
  FormShow();
}

void GroupMembershipDialog::OKBtnClick() {
  // The guard clears the permission on every way out, even when writing the memberships throws.
  const auto cleared = qScopeGuard([this] { m_allowEdit = false; });
  // A view writes nothing: a change another client made meanwhile must stay.
  if (!m_allowEdit) return;
  std::vector<int> groupIds;
  // Ids go in list order, with group 0 among them whenever it is in "Member of".
  for (int i = 0; i < m_memberOf->count(); ++i)
    groupIds.push_back(m_memberOf->item(i)->data(kGroupIdRole).toInt());
  m_session.groups().setMemberships(m_userId, groupIds);
}

void GroupMembershipDialog::CancelBtnClick() {
  m_allowEdit = false;
}

// Closing the window clears the permission too, so a showing left by closing cannot pass it on to
// the next one.
void GroupMembershipDialog::FormClose() {
  m_allowEdit = false;
}
