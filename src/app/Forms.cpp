/*
 * Creates and destroys the program's windows as globals. Every dialog is parented to the main
 * window except the splash, which has no parent.
 */
#include "app/Forms.h"

#include "gui/dialogs/TfrmDBFile.h"
#include "gui/dialogs/TfrmGroupNamePrompt.h"
#include "gui/dialogs/TfrmSelectGroups.h"
#include "gui/dialogs/TfrmSplash.h"
#include "gui/dialogs/TfrmStaffDetailUpdate.h"
#include "gui/dialogs/TfrmStatus.h"
#include "app/TfrmMain.h"

TfrmMain* frmMain = nullptr;
TfrmSplash* frmSplash = nullptr;
TfrmDBFile* frmDBFile = nullptr;
TfrmStaffDetailUpdate* frmStaffDetailUpdate = nullptr;
TfrmSelectGroups* frmSelectGroups = nullptr;
TfrmStatus* frmStatus = nullptr;
TfrmGroupNamePrompt* frmGroupNamePrompt = nullptr;

void CreateForms() {
  frmMain = new TfrmMain();
  frmSplash = new TfrmSplash(nullptr);
  // These dialogs take frmMain as their parent, so frmMain must be created first.
  frmDBFile = new TfrmDBFile(frmMain);
  frmStaffDetailUpdate = new TfrmStaffDetailUpdate(frmMain);
  frmSelectGroups = new TfrmSelectGroups(frmMain);
  frmStatus = new TfrmStatus(frmMain);
  frmGroupNamePrompt = new TfrmGroupNamePrompt(frmMain);
}

// Deletes in reverse order of creation; deleting a child first removes it from frmMain's children,
// so frmMain's own delete does not free it a second time, and each global is left null.
void DestroyForms() {
  delete frmGroupNamePrompt;
  frmGroupNamePrompt = nullptr;
  delete frmStatus;
  frmStatus = nullptr;
  delete frmSelectGroups;
  frmSelectGroups = nullptr;
  delete frmStaffDetailUpdate;
  frmStaffDetailUpdate = nullptr;
  delete frmDBFile;
  frmDBFile = nullptr;
  delete frmSplash;
  frmSplash = nullptr;
  delete frmMain;
  frmMain = nullptr;
}
