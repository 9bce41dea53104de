#pragma once

#include "gui/seams/Modal.h"

class QLineEdit;
class QPushButton;

// Asks for the name of a new group; refuses a blank one.
class TfrmGroupNamePrompt : public TModalForm {
  Q_OBJECT
 public:
  explicit TfrmGroupNamePrompt(QWidget* parent);
  void FormShow() override;
  void Button1Click();

  QLineEdit* edtGroupName = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
};
