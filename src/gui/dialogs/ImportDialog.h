#pragma once

#include <QElapsedTimer>

#include "gui/seams/ModalDialog.h"

class QCheckBox;
class QLineEdit;
class BoundedLogView;
class QPushButton;
class Session;

// Loads a comma-separated file into a table of the shared file and logs every value. The
// window keeps painting while it works; Cancel stops before the next value. The log shows
// its head and its newest lines, so a long import keeps its memory flat.
class ImportDialog : public ModalDialog {
  Q_OBJECT
  // Failures are logged under the name the error log has always stored.
  Q_CLASSINFO("ErrorLogName", "TfrmImportData")
 public:
  explicit ImportDialog(Session& session, QWidget* parent = nullptr);
  void btnFileNameClick();
  void btnImportClick();
  void LogLine(const QString& text);
  QString log() const;
  bool isImporting() const { return m_importing; }

 protected:
  void reject() override;

 private:
  Session& m_session;
  QLineEdit* m_fileName = nullptr;
  QLineEdit* m_tableName = nullptr;
  QCheckBox* m_clearTable = nullptr;
  BoundedLogView* m_log = nullptr;
  QPushButton* m_import = nullptr;
  QElapsedTimer m_sincePaint, m_sinceLogUpdate;
  bool m_importing = false;
  bool m_cancel = false;
};
