#include "app/PelloraApplication.h"
#include "app/Windows.h"
#include "gui/main/TfrmMain.h"

int main(int argc, char** argv) {
  PelloraApplication app(argc, argv);
  Q_INIT_RESOURCE(pellora);
  Windows windows;
  windows.main().show();
  windows.main().activateWindow();
  return app.exec();
}
