#pragma once

#include <QSettings>

// The program's per-user settings, where the database location and the board's layout
// are kept.
QSettings UserSettings();
