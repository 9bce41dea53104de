#include "app/PelloraApplication.h"
#include "app/SingleInstance.h"
#include "app/Windows.h"
#include "gui/main/TfrmMain.h"
#include "gui/seams/Prompts.h"

int main(int argc, char** argv) {
  PelloraApplication app(argc, argv);
  Q_INIT_RESOURCE(pellora);
  // Before any window: a second copy only brings the running one forward.
  SingleInstance guard;
  switch (guard.start()) {
    case SingleInstance::Outcome::AlreadyRunning:
      Prompts::show(MsgType::Information, MsgButtons::Ok,
                    QStringLiteral("\"Pellora\" was already started..."));
      return 0;
    case SingleInstance::Outcome::Undetectable:
      Prompts::show(MsgType::Warning, MsgButtons::Ok,
                    QStringLiteral("The folder ") + guard.folder() +
                        QStringLiteral(
                            " cannot be written, so a second copy of Pellora cannot be detected."));
      break;
    case SingleInstance::Outcome::First:
      break;
  }
  Windows windows;
  windows.main().setAdminToolsEnabled(app.arguments().contains(QStringLiteral("--admin-tools")));
  QObject::connect(&guard, &SingleInstance::comeForward, &windows.main(), &TfrmMain::bringForward);
  windows.main().show();
  windows.main().activateWindow();
  return app.exec();
}
