/*
 * Declares a modal form for one staff member's status, whose data, times and widgets sit in public
 * fields that other code and the form's handlers read and set directly. It overrides the modal
 * base's show and close hooks, and keeps two query objects of its own beside the pointer back to
 * the main form.
 */
#pragma once

#include <QDateTime>

#include "gui/seams/Modal.h"
#include "core/sql/SqlQuery.h"

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;
class TfrmMain;
class TState;

// Shows one staff member's status (view mode) or sets a status with a due-back time,
// note and availability (edit mode). WriteStatus is the one writer of status changes.
class TfrmStatus : public TModalForm {
  Q_OBJECT
 public:
  explicit TfrmStatus(TfrmMain* main);
  void FormCreate();
  void FormShow() override;
  void FormClose() override;
  void btnOKClick();
  void btnCancelClick();
  void btnEditClick();
  void WriteStatus(int userId, int stateId, const QDateTime& outTime, const QDateTime& inTime, bool available,
                   const QString& note);

  // The ids start at zero, and OutTime and DueBack start as invalid date-times until something
  // assigns them.
  int UserID = 0;
  bool EditMode = false;
  int StateID = 0;
  TState* CurrentState = nullptr;
  QDateTime OutTime;
  QDateTime DueBack;

  // Every widget pointer starts null, so code that runs before they are assigned must not reach
  // through them.
  QFrame* Shape1 = nullptr;
  QLabel* Image = nullptr;
  QLabel* labName = nullptr;
  QLabel* labStatus = nullptr;
  QCheckBox* cbAvailable = nullptr;
  QLabel* labAvailable = nullptr;
  QLabel* labOutTime = nullptr;
  QLabel* labTimeBack = nullptr;
  QDateEdit* BackDate = nullptr;
  QTimeEdit* BackTime = nullptr;
  QPlainTextEdit* memNote = nullptr;
  QLabel* labPhone = nullptr;
  QLabel* LabMobile = nullptr;
  QPushButton* btnEdit = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

 private:
  void showEditMode();
  void showViewMode();
  void SwitchToEditMode();
  void setPickers(const QDateTime& t);
  TfrmMain* main_;
  SqlQuery Query;
  SqlQuery WriteQuery;
};
