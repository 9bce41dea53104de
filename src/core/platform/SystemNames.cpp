#include "core/platform/SystemNames.h"

#include <pwd.h>
#include <unistd.h>

#include <QFile>
#include <optional>

namespace {
std::optional<QString> userOverride;
}

namespace SystemNames {
QString userName() {
  if (userOverride) return *userOverride;
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
    return QString::fromLocal8Bit(pw->pw_name);
  return qEnvironmentVariable("USER");
}

QString computerName() {
  char buf[256] = {};
  if (gethostname(buf, sizeof buf - 1) == 0 && buf[0]) return QString::fromLocal8Bit(buf);
  QFile f(QStringLiteral("/etc/hostname"));
  if (f.open(QIODevice::ReadOnly)) return QString::fromLocal8Bit(f.readLine()).trimmed();
  return QString();
}

void setUserNameForTesting(const QString& name) {
  if (name.isNull())
    userOverride.reset();
  else
    userOverride = name;
}
}  // namespace SystemNames
