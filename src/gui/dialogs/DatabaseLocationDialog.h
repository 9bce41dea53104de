#pragma once

#include "gui/seams/ModalDialog.h"

class QLineEdit;

// Asks where the shared database lies. The edit box keeps its text between showings.
class DatabaseLocationDialog : public ModalDialog {
  Q_OBJECT
  // Failures are logged under the name the error log has always stored.
  Q_CLASSINFO("ErrorLogName", "TfrmDBFile")
 public:
  explicit DatabaseLocationDialog(QWidget* parent = nullptr);
  QString fileName() const;
  void setFileName(const QString& path);
  void Button1Click();  // "Browse"
  // Where "Browse" starts: the folder of the location typed or configured, not the
  // program's working folder.
  QString browseFolder() const;

 private:
  QLineEdit* m_fileName = nullptr;
};
