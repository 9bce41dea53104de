#include <QCoreApplication>
#include <QTextStream>

#include "app/CommandLine.h"
#include "app/CopyDatabaseCommand.h"
#include "app/OwnStatusCommand.h"
#include "app/PelloraApplication.h"
#include "app/SingleInstance.h"
#include "app/WallboardCommand.h"
#include "app/Windows.h"
#include "core/platform/Language.h"
#include "gui/main/BoardWindow.h"

int main(int argc, char** argv) {
  {
    // What answers on the terminal opens no window and needs no display.
    QCoreApplication tool(argc, argv);
    const Language language;
    CommandLine line;
    const bool parsed = line.parse(tool.arguments());
    QTextStream out(stdout);
    if (line.helpAsked()) {
      out << line.helpText();
      return 0;
    }
    if (line.versionAsked()) {
      out << CommandLine::versionText();
      return 0;
    }
    // A usage error is told here, with or without a display; only when the display's own
    // options are among the words is the judgement left to the window's application.
    if (!parsed && !CommandLine::holdsDisplayOptions(tool.arguments())) {
      QTextStream(stderr) << "pellora: " << line.errorText() << "\n"
                          << QCoreApplication::translate("main", "Try 'pellora --help'.") << "\n";
      return 2;
    }
    if (line.copyDatabaseAsked()) return RunCopyDatabase(tool.arguments());
    if (line.statusAsked()) {
      // Judged here: this answer needs no display either.
      if (!line.parse(tool.arguments())) {
        QTextStream(stderr) << "pellora: " << line.errorText() << "\n"
                            << QCoreApplication::translate("main", "Try 'pellora --help'.") << "\n";
        return 2;
      }
      return RunOwnStatus(line);
    }
  }
  PelloraApplication app(argc, argv);
  const Language language;
  // The application has taken its own options (-platform, -style, ...) out by now.
  CommandLine line;
  if (!line.parse(app.arguments())) {
    QTextStream(stderr) << "pellora: " << line.errorText() << "\n"
                        << QCoreApplication::translate("main", "Try 'pellora --help'.") << "\n";
    return 2;
  }
  Q_INIT_RESOURCE(pellora);
  // A wall screen runs beside anyone's board: no instance guard, no registration.
  if (line.wallboardAsked()) return RunWallboard(app, line.wallboardGroup());
  // Before any window: a second copy only brings the running one forward.
  SingleInstance guard;
  if (!guard.admit()) return 0;
  Windows windows;
  windows.main().setAdminToolsEnabled(line.adminTools());
  QObject::connect(&guard, &SingleInstance::comeForward, &windows.main(),
                   &BoardWindow::bringForward);
  windows.main().show();
  windows.main().activateWindow();
  return app.exec();
}
