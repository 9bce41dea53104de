#include "app/Forms.h"
#include "app/PelloraApplication.h"
#include "app/TfrmMain.h"

int main(int argc, char** argv) {
  PelloraApplication app(argc, argv);
  Q_INIT_RESOURCE(pellora);
  CreateForms();
  frmMain->show();
  frmMain->activateWindow();
  const int rc = app.exec();
  DestroyForms();
  return rc;
}
