#include "app/PelloraApplication.h"

#include "core/platform/AppError.h"
#include "gui/seams/Failures.h"

PelloraApplication::PelloraApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setOrganizationName(QStringLiteral("Quarrow Software"));
  setApplicationName(QStringLiteral("Pellora"));
  // The board hides instead of closing; the program ends only through "Close", never
  // because its last visible window, an error box say, was closed.
  setQuitOnLastWindowClosed(false);
}

bool PelloraApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const AppError& e) {
    Failures::report(receiver, e);
  } catch (const std::exception& e) {
    Failures::report(receiver, AppError(QString::fromLocal8Bit(e.what())));
  }
  return false;
}
