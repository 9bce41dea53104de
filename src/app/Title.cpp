#include "../dialogs/TfrmSplash.h"
#include "Forms.h"
#include "TfrmMain.h"

void TfrmMain::UpdateTitle() { setWindowTitle(QStringLiteral("Pellora  : ") + VersionText); }

void TfrmMain::About1Click() { frmSplash->ShowAbout(); }
