#pragma once

class TfrmMain;
class TfrmSplash;
class TfrmDBFile;
class TfrmStaffDetailUpdate;
class TfrmSelectGroups;
class TfrmStatus;
class TfrmGroupNamePrompt;

// Every window exists once, from program start to its end, reachable through these.
extern TfrmMain* frmMain;
extern TfrmSplash* frmSplash;
extern TfrmDBFile* frmDBFile;
extern TfrmStaffDetailUpdate* frmStaffDetailUpdate;
extern TfrmSelectGroups* frmSelectGroups;
extern TfrmStatus* frmStatus;
extern TfrmGroupNamePrompt* frmGroupNamePrompt;

// Creates the windows in the program's order, the main window first.
void CreateForms();
void DestroyForms();
