#pragma once

#include "gui/seams/ModalDialog.h"

class QLineEdit;

// Asks where the shared database lies. The edit box keeps its text between showings.
class TfrmDBFile : public ModalDialog {
  Q_OBJECT
 public:
  explicit TfrmDBFile(QWidget* parent = nullptr);
  QString fileName() const;
  void setFileName(const QString& path);
  void Button1Click();  // "Browse"
  // Where "Browse" starts: the folder of the location typed or configured, not the
  // program's working folder.
  QString browseFolder() const;

 private:
  QLineEdit* m_fileName = nullptr;
};
