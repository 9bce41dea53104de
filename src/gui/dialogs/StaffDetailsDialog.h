#pragma once

#include <array>

#include "gui/seams/ModalDialog.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTimeEdit;
class Session;

// Shows one staff member's record and, where the local user may, changes it; also
// registers a new account (the first of a database as its administrator).
class StaffDetailsDialog : public ModalDialog {
  Q_OBJECT
  // Failures are logged under the name the error log has always stored.
  Q_CLASSINFO("ErrorLogName", "TfrmStaffDetailUpdate")
 public:
  explicit StaffDetailsDialog(Session& session, QWidget* parent = nullptr);
  // The next showing: a staff member's record, editable or not.
  void prepare(int userId, bool allowEdit);
  // The next showing registers the account; the first account of a database is its administrator.
  void prepareRegistration(const QString& accountName, bool firstUser);
  bool allowEdit() const { return m_allowEdit; }
  bool isNewUser() const { return m_newUser; }
  bool isFirstUser() const { return m_firstUser; }

  void FormShow() override;
  void FormClose() override;
  // False when the window stays open: a registration needs a first and a last name.
  bool btnOKClick();
  void btnCancelClick();

 protected:
  // Before the showing, so the fit into the screen comes after.
  void setVisible(bool visible) override;

 private:
  void LoadDetails();
  void SaveDetails();
  void clearFlags();

  Session& m_session;
  int m_userId = 0;
  QScrollArea* m_scroll = nullptr;
  bool m_fitted = false;  // sized to its fields once, at the first showing
  bool m_allowEdit = false;
  bool m_newUser = false;
  bool m_firstUser = false;
  qint64 m_loadedUserId = -1;  // the row the showing loaded, -1 for none

  QLineEdit* m_accountName = nullptr;
  QLineEdit* m_firstName = nullptr;
  QLineEdit* m_lastName = nullptr;
  QLineEdit* m_email = nullptr;
  QLineEdit* m_phone = nullptr;
  QLineEdit* m_mobile = nullptr;
  QLineEdit* m_fax = nullptr;
  QPlainTextEdit* m_location = nullptr;
  QCheckBox* m_administrator = nullptr;
  QSpinBox* m_lunch = nullptr;
  QTimeEdit* m_startTime = nullptr;
  std::array<QCheckBox*, 7> m_days{};  // Sunday first
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
};
