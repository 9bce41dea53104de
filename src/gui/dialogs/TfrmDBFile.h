#pragma once

#include "gui/seams/Modal.h"

class QLineEdit;
class QPushButton;

// Asks where the shared database lies. The edit box keeps its text between showings.
class TfrmDBFile : public TModalForm {
  Q_OBJECT
 public:
  explicit TfrmDBFile(QWidget* parent);
  void Button1Click();  // "Browse"

  QLineEdit* edtDBFile = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
};
