/*
 * Lets the user point the board at a database file and reconnects to it. The chosen path is stored
 * through SetDBPath, and OpenDB reads it back through GetDBPath.
 */
#include <QLineEdit>

#include "core/data/regsettings.h"
#include "gui/dialogs/TfrmDBFile.h"
#include "core/platform/AppError.h"
#include "gui/seams/Modal.h"
#include "gui/seams/Prompts.h"
#include "app/Forms.h"
#include "app/TfrmMain.h"

void TfrmMain::SelectDatabaseLocation() {
  if (Modal::exec(*frmDBFile) != QDialog::Accepted) return;
  SetDBPath(frmDBFile->edtDBFile->text());
  // Clearing Activated makes FormActivate run the whole start-up again against the new location
  // instead of returning at once.
  Activated = false;
  FormActivate();
}

void TfrmMain::OpenDB() {
  withContext(QStringLiteral("TfrmMain.OpenDB>"), [this] {
    DB.close();
    DB.setFileName(GetDBPath());
    // The edit then shows the name the connection actually took, so the next location dialog
    // starts from it.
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
