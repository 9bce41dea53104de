/*
 * Finds the logged-on user and the computer name from the system, with fallbacks; a test override
 * takes precedence in userName and so also in logonName.
 */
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
  // getpwuid may give no record, or one without a name; both fall back to $USER.
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
    return QString::fromLocal8Bit(pw->pw_name);
  return qEnvironmentVariable("USER");
}

QString computerName() {
  char buf[256] = {};
  // One byte is held back, so the zeroed buffer stays NUL-terminated even when the name is cut
  // short.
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
QString logonName() {
  QString name = userName();
  if (const qsizetype nul = name.indexOf(QChar(0)); nul >= 0) name.truncate(nul);
  // Code units up to 32 count as blank: space and the control characters alike.
  qsizetype b = 0, e = name.size();
  while (b < e && name[b].unicode() <= 32) ++b;
  while (e > b && name[e - 1].unicode() <= 32) --e;
  name = name.mid(b, e - b);
  // Only ASCII a–z shift by 32, so " alice\t" becomes "ALICE".
  for (QChar& c : name)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
  return name;
}

}  // namespace SystemNames
