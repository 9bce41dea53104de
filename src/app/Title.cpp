/*
 * Gives the main window its versioned title and opens the about box through the splash.
 */
#include "gui/dialogs/TfrmSplash.h"
#include "app/Forms.h"
#include "app/TfrmMain.h"

void TfrmMain::UpdateTitle() { setWindowTitle(QStringLiteral("Pellora  : ") + VersionText); }

void TfrmMain::About1Click() { frmSplash->ShowAbout(); }
