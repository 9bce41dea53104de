#pragma once

#include <array>

#include "gui/seams/Modal.h"
#include "core/sql/SqlQuery.h"

class QCheckBox;
class TfrmMain;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;

// Shows one staff member's record and, where the local user may, changes it; also
// registers a new account (the first of a database as its administrator).
class TfrmStaffDetailUpdate : public TModalForm {
  Q_OBJECT
 public:
  explicit TfrmStaffDetailUpdate(TfrmMain* main);
  void FormCreate();
  void FormShow() override;
  void FormClose() override;
  void btnOKClick();
  void btnCancelClick();

  int UserID = 0;
  bool AllowEdit = false;
  bool NewUser = false;
  bool FirstUser = false;

  QLineEdit* edtAccountName = nullptr;
  QLineEdit* edtFName = nullptr;
  QLineEdit* edtLName = nullptr;
  QLineEdit* edtEmailAddress = nullptr;
  QLineEdit* edtPhone = nullptr;
  QLineEdit* edtMobile = nullptr;
  QLineEdit* edtFAX = nullptr;
  QPlainTextEdit* memLocation = nullptr;
  QCheckBox* cbAdministrator = nullptr;
  QSpinBox* seLunch = nullptr;
  QTimeEdit* dpStartTime = nullptr;
  std::array<QCheckBox*, 7> cbDays{};  // Sunday first
  QCheckBox*& cbSun = cbDays[0];
  QCheckBox*& cbMon = cbDays[1];
  QCheckBox*& cbTue = cbDays[2];
  QCheckBox*& cbWed = cbDays[3];
  QCheckBox*& cbThu = cbDays[4];
  QCheckBox*& cbFri = cbDays[5];
  QCheckBox*& cbSat = cbDays[6];
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

 private:
  void LoadDetails();
  void SaveDetails();
  void AddToDefaultGroup(qint64 newUserId);
  void clearFlags();
  SqlQuery& UserQuery();
  TfrmMain* main_;
  SqlQuery userQuery_;
  qint64 loadedUserId_ = -1;  // the row the showing loaded, -1 for none
};
