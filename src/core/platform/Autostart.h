#pragma once

#include <QString>

// "Start Pellora when I log in": an entry in the user's XDG autostart folder, which every
// Linux desktop reads at login. Off until the user asks.
namespace Autostart {
// $XDG_CONFIG_HOME/autostart/pellora.desktop
QString entryPath();
// The entry is there and not switched off by the desktop's own settings.
bool isOn();
// Writes or removes the entry; the reason when that failed, else empty.
QString set(bool on);
}  // namespace Autostart
