/*
 * Opens the per-user native settings store under the same organization and application names
 * LinkSettings reads.
 */
#include "core/data/UserSettings.h"

QSettings UserSettings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                   QStringLiteral("Quarrow Software"), QStringLiteral("Ostrel"));
}
