#pragma once

#include "gui/seams/Modal.h"

class QLabel;
class QPushButton;

// The splash that covers the start-up, and the About box.
class TfrmSplash : public TModalForm {
  Q_OBJECT
 public:
  explicit TfrmSplash(QWidget* parent);
  void FormCreate();
  void ShowVersion();
  void SetUserCount(int count);
  int ShowAbout();

  QLabel* Image1 = nullptr;
  QLabel* lbl1 = nullptr;
  QLabel* lblVersion = nullptr;
  QLabel* lblBuild = nullptr;
  QLabel* lblUserCount = nullptr;
  QPushButton* btnOK = nullptr;
};
