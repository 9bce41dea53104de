#pragma once

#include "gui/seams/ModalDialog.h"

class QLabel;
class QListWidget;
class QPushButton;
class QPushButton;
class Session;
class GroupNamePrompt;

// One staff member's group memberships: the groups they are in and those they are not,
// moved between two lists and stored on OK. Administrators add and delete groups here.
class GroupMembershipDialog : public ModalDialog {
  Q_OBJECT
  // Failures are logged under the name the error log has always stored.
  Q_CLASSINFO("ErrorLogName", "TfrmSelectGroups")
 public:
  GroupMembershipDialog(Session& session, GroupNamePrompt& groupNamePrompt,
                        QWidget* parent = nullptr);
  // Whose memberships the next showing is about, and whether they may be changed.
  void prepare(int userId, bool allowEdit);
  bool allowEdit() const { return m_allowEdit; }
  int selectedGroupId() const { return m_selectedGroupId; }

  void FormShow() override;
  void FormClose() override;
  void IncludeBtnClick();
  void IncAllBtnClick();
  void ExcludeBtnClick();
  void ExcAllBtnClick();
  void SrcListClick(QListWidget* clicked);
  void bbAddGroupClick();
  void bbDelGroupClick();
  void OKBtnClick();
  void CancelBtnClick();

 private:
  void MoveSelectedItems(QListWidget* from, QListWidget* to);
  // With nothing selected, the arrow moves the entry the cursor is on.
  static void chooseCurrentWhenNoneChosen(QListWidget* list);
  static int FirstSelectedIndex(QListWidget* list);
  void SelectItemAt(QListWidget* list, int index);
  void UpdateMoveButtons();
  void moveAll(QListWidget* from, QListWidget* to);
  void setEditable(bool on);

  Session& m_session;
  GroupNamePrompt& m_groupNamePrompt;
  int m_userId = 0;
  bool m_allowEdit = false;
  int m_selectedGroupId = -1;
  QString m_selectedGroupName;

  QListWidget* m_notMemberOf = nullptr;
  QListWidget* m_memberOf = nullptr;
  QPushButton* m_include = nullptr;
  QPushButton* m_includeAll = nullptr;
  QPushButton* m_exclude = nullptr;
  QPushButton* m_excludeAll = nullptr;
  QPushButton* m_addGroup = nullptr;
  QPushButton* m_deleteGroup = nullptr;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
};
