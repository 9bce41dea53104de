#pragma once

#include "gui/seams/ModalDialog.h"

class QLineEdit;

// Asks for the name of a new group; refuses a blank one.
class GroupNamePrompt : public ModalDialog {
  Q_OBJECT
  // Failures are logged under the name the error log has always stored.
  Q_CLASSINFO("ErrorLogName", "TfrmGroupNamePrompt")
 public:
  explicit GroupNamePrompt(QWidget* parent = nullptr);
  QString groupName() const;
  void FormShow() override;
  void Button1Click();  // OK

 private:
  QLineEdit* m_groupName = nullptr;
};
