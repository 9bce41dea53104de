#pragma once

#include "gui/seams/ModalDialog.h"

class QLineEdit;

// Asks for the name of a new group; refuses a blank one.
class TfrmGroupNamePrompt : public ModalDialog {
  Q_OBJECT
 public:
  explicit TfrmGroupNamePrompt(QWidget* parent = nullptr);
  QString groupName() const;
  void FormShow() override;
  void Button1Click();  // OK

 private:
  QLineEdit* m_groupName = nullptr;
};
