/*
 * Edits one user's group memberships with two lists, and each item carries its GroupID. The left
 * list, sorted, holds the groups the user is not in; the right holds the groups they belong to.
 * FormShow reloads both from the database and leaves them enabled only when AllowEdit is set. The
 * move buttons shift items between the lists, and OK rewrites the user's GroupMembers rows from
 * the right list. Administrators can also add or delete groups, which writes at once and reloads.
 * OK, Cancel and close all clear AllowEdit, so each showing needs it set again beforehand.
 */
#include "gui/dialogs/TfrmSelectGroups.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Forms.h"
#include "app/TfrmMain.h"
#include "gui/seams/Failures.h"
#include "gui/seams/Prompts.h"
#include "gui/dialogs/TfrmGroupNamePrompt.h"

namespace {
// This is the role under which each list item keeps its GroupID, read back when saving and when
// deleting a group.
constexpr int kGroupIdRole = Qt::UserRole;

QToolButton* moveButton(const QString& text, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  QFont f = b->font();
  f.setBold(true);
  b->setFont(f);
  b->setFixedSize(32, 26);
  return b;
}
}  // namespace

TfrmSelectGroups::TfrmSelectGroups(TfrmMain* main) : TModalForm(main), main_(main), Query(main->DB) {
  setWindowTitle(QStringLiteral("Choices Dialog"));
  auto* grid = new QGridLayout(this);
  SrcLabel = new QLabel(QStringLiteral("Not member of:"), this);
  DstLabel = new QLabel(QStringLiteral("Member of:"), this);
  SrcList = new QListWidget(this);
  SrcList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Only the left list sorts, so items moved back into it fall into name order.
  SrcList->setSortingEnabled(true);
  DstList = new QListWidget(this);
  DstList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grid->addWidget(SrcLabel, 0, 0);
  grid->addWidget(DstLabel, 0, 2);
  grid->addWidget(SrcList, 1, 0);
  grid->addWidget(DstList, 1, 2);
  auto* moves = new QVBoxLayout();
  moves->addStretch();
  IncludeBtn = moveButton(QStringLiteral(">"), this);
  IncAllBtn = moveButton(QStringLiteral(">>"), this);
  ExcludeBtn = moveButton(QStringLiteral("<"), this);
  ExAllBtn = moveButton(QStringLiteral("<<"), this);
  // Both lists start empty, so only the include buttons are enabled until UpdateMoveButtons runs.
  ExcludeBtn->setEnabled(false);
  ExAllBtn->setEnabled(false);
  for (QToolButton* b : {IncludeBtn, IncAllBtn, ExcludeBtn, ExAllBtn}) moves->addWidget(b);
  moves->addStretch();
  grid->addLayout(moves, 1, 1);
  bbAddGroup = new QPushButton(QIcon(QStringLiteral(":/icons/state13.svg")), QStringLiteral("Add Group"), this);
  bbDelGroup = new QPushButton(QIcon(QStringLiteral(":/icons/state12.svg")), QStringLiteral("Delete Group"), this);
  bbAddGroup->setAutoDefault(false);
  bbDelGroup->setAutoDefault(false);
  grid->addLayout(okCancelRow(OKBtn, CancelBtn, {bbAddGroup, bbDelGroup}), 2, 0, 1, 3);

  // Connects a signal to a member handler and runs that handler under Failures::guard.
  auto on = [this](auto* widget, auto signal, void (TfrmSelectGroups::*handler)()) {
    connect(widget, signal, this, [this, handler] { Failures::guard(this, [&] { (this->*handler)(); }); });
  };
  on(IncludeBtn, &QToolButton::clicked, &TfrmSelectGroups::IncludeBtnClick);
  on(IncAllBtn, &QToolButton::clicked, &TfrmSelectGroups::IncAllBtnClick);
  on(ExcludeBtn, &QToolButton::clicked, &TfrmSelectGroups::ExcludeBtnClick);
  on(ExAllBtn, &QToolButton::clicked, &TfrmSelectGroups::ExcAllBtnClick);
  on(bbAddGroup, &QPushButton::clicked, &TfrmSelectGroups::bbAddGroupClick);
  on(bbDelGroup, &QPushButton::clicked, &TfrmSelectGroups::bbDelGroupClick);
  for (QListWidget* list : {SrcList, DstList})
    connect(list, &QListWidget::itemClicked, this,
            [this, list] { Failures::guard(this, [&] { SrcListClick(list); }); });
  bindOkCancel(OKBtn, [this] { OKBtnClick(); }, CancelBtn, [this] { CancelBtnClick(); });
  FormCreate();
}

void TfrmSelectGroups::FormCreate() { AllowEdit = false; }

void TfrmSelectGroups::setEditable(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{IncludeBtn, IncAllBtn, ExcludeBtn, ExAllBtn, SrcList, DstList})
    w->setEnabled(on);
}

void TfrmSelectGroups::FormShow() {
  bbAddGroup->setEnabled(main_->IsAdministrator);
  bbDelGroup->setEnabled(main_->IsAdministrator);
  setEditable(true);
  // -1 means no group is chosen, which bbDelGroupClick checks.
  SelectedGroupID = -1;
  SelectedGroupName.clear();
  // Whatever fails below, the lists end as editable as this showing allows.
  struct Finish {
    TfrmSelectGroups* f;
    // The destructor runs on every exit, including a thrown failure, so the lists end enabled only
    // when AllowEdit is set.
    ~Finish() { f->setEditable(f->AllowEdit); }
  } finish{this};

  const QString id = QString::number(UserID);
  if (main_->SelectSQL(QStringLiteral("SELECT FName,LName FROM Users WHERE USerID = ") + id + QStringLiteral(";"),
                       false) > 0)
    setWindowTitle(QStringLiteral("Group Membership for ") + main_->GenQuery.field(QStringLiteral("FName")).asString() +
                   QStringLiteral(" ") + main_->GenQuery.field(QStringLiteral("LName")).asString());
  SrcList->clear();
  DstList->clear();
  // Every group goes into the left list first; the user's memberships are then picked out of it.
  main_->SelectSQL(QStringLiteral("SELECT * FROM Groups;"), false);
  for (SqlQuery& q = main_->GenQuery; !q.eof(); q.next()) {
    auto* item = new QListWidgetItem(q.field(QStringLiteral("GroupName")).asString());
    item->setData(kGroupIdRole, q.field(QStringLiteral("GroupID")).asInteger());
    SrcList->addItem(item);
  }
  main_->SelectSQL(QStringLiteral("SELECT * FROM GroupMembers WHERE UserID = ") + id + QStringLiteral(";"), false);
  for (SqlQuery& q = main_->GenQuery; !q.eof(); q.next()) {
    const int groupId = q.field(QStringLiteral("GroupID")).asInteger();
    // Items are matched by GroupID. A membership whose group has no item finds no match and is
    // skipped.
    for (int i = 0; i < SrcList->count(); ++i)
      if (SrcList->item(i)->data(kGroupIdRole).toInt() == groupId) {
        SrcList->item(i)->setSelected(true);
        break;
      }
  }
  main_->GenQuery.close();
  // Moves the selected memberships into the right list. For example, with groups A, B and C and
  // membership in B, B moves right and the left list holds A and C.
  IncludeBtnClick();
  // IncludeBtnClick left an item selected on the left. Here the first row is made current and the
  // selection is cleared, so nothing is picked until the user clicks.
  if (SrcList->count() > 0) {
    SrcList->setCurrentRow(0);
    SrcList->clearSelection();
  }
}

void TfrmSelectGroups::MoveSelectedItems(QListWidget* from, QListWidget* to) {
  // Walks backwards so that taking item i leaves lower indexes unchanged. As a result, selected
  // items arrive in reverse order: A, B, C arrive as C, B, A in the unsorted right list.
  for (int i = from->count() - 1; i >= 0; --i) {
    if (!from->item(i)->isSelected()) continue;
    QListWidgetItem* item = from->takeItem(i);
    // Deselected so the item does not arrive selected in the other list.
    item->setSelected(false);
    to->addItem(item);
  }
}

// Returns -1 when nothing is selected.
int TfrmSelectGroups::FirstSelectedIndex(QListWidget* list) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->isSelected()) return i;
  return -1;
}

// Keeps a selection near where the moved items were. For example, with five left items and items 3
// and 4 moved, p is 3 but only three remain, so index 2 is selected. An index of -1 becomes 0. In
// an empty list, count - 1 is -1, so nothing is selected.
void TfrmSelectGroups::SelectItemAt(QListWidget* list, int index) {
  list->setFocus();
  if (index == -1) index = 0;
  if (index > list->count() - 1) index = list->count() - 1;
  // An empty list has no entry to select.
  if (index >= 0) {
    list->clearSelection();
    list->item(index)->setSelected(true);
    // NoUpdate moves the current row without resetting the single-item selection just made.
    list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
  }
  UpdateMoveButtons();
}

void TfrmSelectGroups::UpdateMoveButtons() {
  IncludeBtn->setEnabled(SrcList->count() > 0);
  IncAllBtn->setEnabled(SrcList->count() > 0);
  ExcludeBtn->setEnabled(DstList->count() > 0);
  ExAllBtn->setEnabled(DstList->count() > 0);
}

void TfrmSelectGroups::IncludeBtnClick() {
  const int p = FirstSelectedIndex(SrcList);
  MoveSelectedItems(SrcList, DstList);
  SelectItemAt(SrcList, p);
}

void TfrmSelectGroups::ExcludeBtnClick() {
  const int p = FirstSelectedIndex(DstList);
  MoveSelectedItems(DstList, SrcList);
  SelectItemAt(DstList, p);
}

void TfrmSelectGroups::moveAll(QListWidget* from, QListWidget* to) {
  // Always takes item 0, so items arrive in their original order.
  while (from->count() > 0) {
    QListWidgetItem* item = from->takeItem(0);
    item->setSelected(false);
    to->addItem(item);
  }
  // from is now empty, so this only focuses it and refreshes the move buttons.
  SelectItemAt(from, 0);
}

void TfrmSelectGroups::IncAllBtnClick() { moveAll(SrcList, DstList); }

void TfrmSelectGroups::ExcAllBtnClick() { moveAll(DstList, SrcList); }

// Records the group that Delete acts on. Among the selected items of the clicked list, the last
// one wins. A click on an empty list keeps the previous choice.
void TfrmSelectGroups::SrcListClick(QListWidget* clicked) {
  if (clicked->count() == 0) return;
  for (int i = 0; i < clicked->count(); ++i) {
    const QListWidgetItem* item = clicked->item(i);
    if (!item->isSelected()) continue;
    SelectedGroupID = item->data(kGroupIdRole).toInt();
    SelectedGroupName = item->text();
  }
}

bool TfrmSelectGroups::GroupExists(const QString& name) {
  // Query is reused, so it is closed first to drop any earlier result.
  Query.close();
  Query.setText(QStringLiteral("SELECT * FROM Groups WHERE GroupName = '") + TfrmMain::QuoteText(name) +
                QStringLiteral("';"));
  Query.open();
  const bool found = Query.recordCount() >= 1;
  Query.close();
  return found;
}

void TfrmSelectGroups::AddGroup(const QString& name) {
  Query.close();
  Query.setText(QStringLiteral("INSERT INTO Groups (GroupName) VALUES('") + TfrmMain::QuoteText(name) +
                QStringLiteral("');"));
  Query.execSql();
  Query.close();
}

void TfrmSelectGroups::DeleteGroup(int groupId) {
  Query.close();
  Query.clear();
  // Both statements run in one execSql, removing the group and every membership in it.
  Query.add(QStringLiteral("DELETE FROM Groups WHERE GroupID = ") + QString::number(groupId) + QStringLiteral(";"));
  Query.add(QStringLiteral("DELETE FROM GroupMembers WHERE GroupID = ") + QString::number(groupId) +
            QStringLiteral(";"));
  Query.execSql();
  Query.close();
}

void TfrmSelectGroups::bbAddGroupClick() {
  // Only an accepted prompt goes on, so the name is never blank. It is checked and stored as
  // typed, untrimmed.
  if (Modal::exec(*frmGroupNamePrompt) != QDialog::Accepted) return;
  const QString name = frmGroupNamePrompt->edtGroupName->text();
  if (GroupExists(name)) {
    Prompts::show(MsgType::Warning, MsgButtons::Ok, QStringLiteral("Cannot create group.  Duplicate name."));
    return;
  }
  AddGroup(name);
  // Reloads from the database, so any moves not yet saved with OK are dropped.
  FormShow();
}

void TfrmSelectGroups::bbDelGroupClick() {
  // Nothing happens until a click in either list has chosen a group, since FormShow resets the
  // choice to -1.
  if (SelectedGroupID == -1) return;
  if (Prompts::show(MsgType::Confirmation, MsgButtons::YesNo,
                    QStringLiteral("Delete Group ") + SelectedGroupName + QStringLiteral("?")) != MsgAnswer::Yes)
    return;
  DeleteGroup(SelectedGroupID);
  FormShow();
}

void TfrmSelectGroups::OKBtnClick() {
  // AllowEdit is cleared on every exit, even if saving fails.
  struct Cleared {
    TfrmSelectGroups* f;
    ~Cleared() { f->AllowEdit = false; }
  } cleared{this};
  SqlQuery& q = main_->GenQuery;
  q.close();
  q.clear();
  const QString id = QString::number(UserID);
  // The save replaces rather than compares: every membership row of the user is deleted, then one
  // row is inserted per right-list item. An empty right list leaves the user in no group.
  q.add(QStringLiteral("DELETE FROM GroupMembers WHERE UserID = ") + id + QStringLiteral(";"));
  for (int i = 0; i < DstList->count(); ++i)
    q.add(QStringLiteral("INSERT INTO GroupMembers (GroupID, UserID) VALUES(") +
          QString::number(DstList->item(i)->data(kGroupIdRole).toInt()) + QStringLiteral(",") + id +
          QStringLiteral(");"));
  // One transaction: memberships are never left deleted without the new ones.
  q.execSql();
  q.close();
}

// Nothing is written. Only AllowEdit is cleared, so the next showing starts read-only unless it is
// set again.
void TfrmSelectGroups::CancelBtnClick() { AllowEdit = false; }

void TfrmSelectGroups::FormClose() { AllowEdit = false; }
