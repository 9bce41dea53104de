/*
 * Reads the Help menu's support and website addresses from the user's native settings store,
 * falling back to built-in defaults when a key is not set.
 */
#include "core/data/LinkSettings.h"

#include <QSettings>

namespace {
QString setting(const QString& key, const QString& fallback) {
  const QSettings s(QSettings::NativeFormat, QSettings::UserScope,
                    QStringLiteral("Quarrow Software"), QStringLiteral("Ostrel"));
  const QString value = s.value(key).toString().trimmed();
  // A key that is absent or holds only whitespace gives the fallback; a stored value comes back
  // trimmed.
  return value.isEmpty() ? fallback : value;
}
}  // namespace

QString SupportAddress() {
  return setting(QStringLiteral("SupportAddress"), QStringLiteral("support@quarrowsoftware.com"));
}

QString WebsiteAddress() {
  return setting(QStringLiteral("Website"), QStringLiteral("https://www.quarrowsoftware.com/"));
}
