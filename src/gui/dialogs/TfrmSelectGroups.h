/*
 * Declares the dialog that edits one user's group memberships. It holds two list widgets with four
 * move buttons between them, add and delete buttons for groups, and OK and Cancel. The public
 * fields are what a caller sets or reads. The private helpers carry the moving, selection, editing
 * and group-table work behind the click handlers, with one SqlQuery member and the TfrmMain given
 * to the constructor.
 */
#pragma once

#include "gui/seams/Modal.h"
#include "core/sql/SqlQuery.h"

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class TfrmMain;

// One staff member's group memberships: the groups they are in and those they are not,
// moved between two lists and stored on OK. Administrators add and delete groups here.
class TfrmSelectGroups : public TModalForm {
  Q_OBJECT
 public:
  explicit TfrmSelectGroups(TfrmMain* main);
  void FormCreate();
  void FormShow() override;
  void FormClose() override;
  void IncludeBtnClick();
  void IncAllBtnClick();
  void ExcludeBtnClick();
  void ExcAllBtnClick();
  // Takes the clicked list as a parameter, so one handler can serve either list.
  void SrcListClick(QListWidget* clicked);
  void bbAddGroupClick();
  void bbDelGroupClick();
  void OKBtnClick();
  void CancelBtnClick();

  int UserID = 0;
  bool AllowEdit = false;
  int SelectedGroupID = -1;
  QString SelectedGroupName;

  QLabel* SrcLabel = nullptr;
  QListWidget* SrcList = nullptr;
  QLabel* DstLabel = nullptr;
  QListWidget* DstList = nullptr;
  QToolButton* IncludeBtn = nullptr;
  QToolButton* IncAllBtn = nullptr;
  QToolButton* ExcludeBtn = nullptr;
  QToolButton* ExAllBtn = nullptr;
  QPushButton* bbAddGroup = nullptr;
  QPushButton* bbDelGroup = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

 private:
  void MoveSelectedItems(QListWidget* from, QListWidget* to);
  static int FirstSelectedIndex(QListWidget* list);
  void SelectItemAt(QListWidget* list, int index);
  void UpdateMoveButtons();
  void moveAll(QListWidget* from, QListWidget* to);
  void setEditable(bool on);
  bool GroupExists(const QString& name);
  void AddGroup(const QString& name);
  void DeleteGroup(int groupId);
  TfrmMain* main_;
  SqlQuery Query;
};
