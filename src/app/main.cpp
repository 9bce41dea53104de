#include <QCoreApplication>

#include "app/CopyDatabaseCommand.h"
#include "app/PelloraApplication.h"
#include "app/SingleInstance.h"
#include "app/Windows.h"
#include "gui/main/TfrmMain.h"

int main(int argc, char** argv) {
  // A command for the office's move to a server: no window, no display needed.
  for (int i = 1; i < argc; ++i)
    if (QByteArray(argv[i]) == "--copy-database") {
      QCoreApplication tool(argc, argv);
      return RunCopyDatabase(tool.arguments());
    }
  PelloraApplication app(argc, argv);
  Q_INIT_RESOURCE(pellora);
  // Before any window: a second copy only brings the running one forward.
  SingleInstance guard;
  if (!guard.admit()) return 0;
  Windows windows;
  windows.main().setAdminToolsEnabled(app.arguments().contains(QStringLiteral("--admin-tools")));
  QObject::connect(&guard, &SingleInstance::comeForward, &windows.main(), &TfrmMain::bringForward);
  windows.main().show();
  windows.main().activateWindow();
  return app.exec();
}
