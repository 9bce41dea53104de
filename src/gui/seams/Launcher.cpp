/*
 * Sends each URL to the installed handler when one is set, and otherwise to the desktop's default
 * opener.
 */
#include "gui/seams/Launcher.h"

#include <QDesktopServices>

namespace {
Launcher::Handler handler;
}

namespace Launcher {
bool open(const QUrl& url) {
  return handler ? handler(url) : QDesktopServices::openUrl(url);
}
void setHandler(Handler h) {
  handler = std::move(h);
}
}  // namespace Launcher
