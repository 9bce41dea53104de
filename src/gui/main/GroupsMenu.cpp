#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "app/Forms.h"
#include "app/TfrmMain.h"
#include "gui/dialogs/TfrmSelectGroups.h"
#include "core/platform/AppError.h"
#include "gui/seams/Failures.h"
#include "gui/seams/Modal.h"
#include "gui/seams/Prompts.h"

void TfrmMain::BuildGroupsMenu() {
  withContext(QStringLiteral("TfrmMain.BuildGroupsMenu>"), [this] {
    for (QAction* a : menGroups->actions()) {
      menGroups->removeAction(a);
      GroupEntries->removeAction(a);
      delete a;
    }
    QAction* membership = menGroups->addAction(Images.MenuImagesSmall.icon(5), QStringLiteral("Group Membership"));
    connect(membership, &QAction::triggered, this,
            [this] { Failures::guard(this, [this] { SelectGroupsClick(); }); });
    menGroups->addSeparator();
    CloseOnExit closer(GenQuery);
    if (SelectSQL(QStringLiteral("SELECT GroupID, GroupName FROM Groups ORDER BY GroupName;"), false) == 0) {
      Prompts::show(MsgType::Plain, MsgButtons::Ok, QStringLiteral("No groups"));
      return;
    }
    for (; !GenQuery.eof(); GenQuery.next()) {
      const int id = GenQuery.field(QStringLiteral("GroupID")).asInteger();
      QAction* entry = menGroups->addAction(GenQuery.field(QStringLiteral("GroupName")).asString());
      entry->setData(id);
      entry->setCheckable(true);
      entry->setActionGroup(GroupEntries);
      entry->setChecked(id == DisplayGroup);
      connect(entry, &QAction::triggered, this,
              [this, entry] { Failures::guard(this, [&] { menGroupClick(entry); }); });
    }
  });
}

void TfrmMain::menGroupClick(QAction* entry) {
  entry->setChecked(true);
  DisplayGroup = entry->data().toInt();
  UpdateUserListFull();
  SaveDisplayGroup();
}

void TfrmMain::SaveDisplayGroup() {
  try {
    GenQuery.close();
    GenQuery.clear();
    GenQuery.add(QStringLiteral("UPDATE Users SET DisplayGroup = ") + QString::number(DisplayGroup) +
                 QStringLiteral(" WHERE UserID = ") + QString::number(LocalUserID) + QStringLiteral(";"));
    GenQuery.execSql();
  } catch (const AppError& e) {
    Prompts::show(MsgType::Warning, MsgButtons::Ok, QStringLiteral("Cannot Update DisplayGroup : ") + e.message());
  }
}

void TfrmMain::SelectGroupsClick() {
  frmSelectGroups->UserID = SelectedUserID;
  if (IsAdministrator || SelectedUserID == LocalUserID) frmSelectGroups->AllowEdit = true;
  Modal::exec(*frmSelectGroups);
  // Administrators may have added or deleted groups.
  if (IsAdministrator) BuildGroupsMenu();
}
