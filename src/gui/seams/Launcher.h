#pragma once

#include <QUrl>
#include <functional>

// Every document, link and page the program hands to the desktop goes through here, so
// tests see each link exactly. False when nothing could open it.
namespace Launcher {
bool open(const QUrl& url);
using Handler = std::function<bool(const QUrl&)>;
void setHandler(Handler h);  // empty: the desktop's own launcher
}  // namespace Launcher
