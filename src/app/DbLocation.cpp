#include <QLineEdit>

#include "../data/regsettings.h"
#include "../dialogs/TfrmDBFile.h"
#include "../platform/AppError.h"
#include "../platform/Modal.h"
#include "../platform/Prompts.h"
#include "Forms.h"
#include "TfrmMain.h"

void TfrmMain::SelectDatabaseLocation() {
  if (Modal::exec(*frmDBFile) != QDialog::Accepted) return;
  SetDBPath(frmDBFile->edtDBFile->text());
  Activated = false;
  FormActivate();
}

void TfrmMain::OpenDB() {
  withContext(QStringLiteral("TfrmMain.OpenDB>"), [this] {
    DB.close();
    DB.setFileName(GetDBPath());
    frmDBFile->edtDBFile->setText(DB.fileName());
  });
}

void TfrmMain::DatabaseLocation1Click() { SelectDatabaseLocation(); }

void TfrmMain::menCreateConfiurationFileClick() {
  Prompts::show(MsgType::Information, MsgButtons::Ok,
                QStringLiteral("This action will create a configuration file.\r\nThis is only of use if the Pellora "
                               "program is installed on a network share.Any user using this version of Pellora will "
                               "not have configure a Database location."));
  WriteConfigFile();
}
