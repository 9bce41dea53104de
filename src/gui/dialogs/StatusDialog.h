#pragma once

#include <QDateTime>
#include <optional>

#include "core/staff/TState.h"
#include "gui/seams/ModalDialog.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;
class Session;
struct StateImages;

// Shows one staff member's status (view mode) or sets a status with a due-back time,
// note and availability (edit mode).
class StatusDialog : public ModalDialog {
  Q_OBJECT
  // Failures are logged under the name the error log has always stored.
  Q_CLASSINFO("ErrorLogName", "TfrmStatus")
 public:
  StatusDialog(Session& session, const StateImages& images, QWidget* parent = nullptr);
  // What the next showing is about: whose status, and in edit mode the state to set.
  void prepare(int userId, bool editMode, int stateId = 0);
  bool isEditMode() const { return m_editMode; }

  void FormShow() override;
  void FormClose() override;
  void btnOKClick();
  void btnCancelClick();
  void btnEditClick();
  void WriteStatus(int userId, int stateId, const QDateTime& outTime, const QDateTime& inTime,
                   bool available, const QString& note);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showDueBackKey(bool pickers);
  QLabel* m_dueBackCaption = nullptr;
  // Where a person starts typing: the due-back time when the state leaves it to them,
  // otherwise the note.
  void focusFirstEntry(bool timeWanted);
  void showEditMode();
  void showViewMode();
  void SwitchToEditMode();
  void showStatePicture(int stateId);

  Session& m_session;
  const StateImages& m_images;
  int m_userId = 0;
  bool m_editMode = false;
  int m_stateId = 0;
  std::optional<TState> m_currentState;
  QDateTime m_outTime;
  QDateTime m_dueBack;

  QLabel* m_picture = nullptr;
  QLabel* m_name = nullptr;
  QLabel* m_status = nullptr;
  QCheckBox* m_available = nullptr;
  QLabel* m_availability = nullptr;
  QLabel* m_outTimeLabel = nullptr;
  QLabel* m_timeBackLabel = nullptr;
  QDateEdit* m_backDate = nullptr;
  QTimeEdit* m_backTime = nullptr;
  QPlainTextEdit* m_note = nullptr;
  QLabel* m_phone = nullptr;
  QLabel* m_mobile = nullptr;
  QPushButton* m_edit = nullptr;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
};
