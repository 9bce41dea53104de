#pragma once

#include "gui/seams/ModalDialog.h"

class QLabel;
class QPushButton;

// The splash that covers the start-up, and the About box.
class SplashScreen : public ModalDialog {
  Q_OBJECT
  // Failures are logged under the name the error log has always stored.
  Q_CLASSINFO("ErrorLogName", "TfrmSplash")
 public:
  explicit SplashScreen(QWidget* parent = nullptr);
  void ShowVersion();
  void SetUserCount(int count);
  // `database` says which database the board shows.
  int ShowAbout(const QString& database = QString());
  // Escape does not close it: the About box ends with its OK button only.
  void reject() override {}

 private:
  QLabel* m_picture = nullptr;
  QLabel* m_version = nullptr;
  QLabel* m_build = nullptr;
  QLabel* m_userCount = nullptr;
  QLabel* m_database = nullptr;
  QPushButton* m_ok = nullptr;
};
