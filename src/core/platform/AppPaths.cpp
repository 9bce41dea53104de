#include "core/platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString overrideDir;
}

namespace AppPaths {
QString appDir() {
  QString d = overrideDir.isEmpty() ? QCoreApplication::applicationDirPath() : overrideDir;
  if (!d.endsWith(QLatin1Char('/'))) d += QLatin1Char('/');
  return d;
}
QString appFile(const QString& name) {
  return appDir() + name;
}
QString executablePath() {
  return QCoreApplication::applicationFilePath();
}
void setAppDirForTesting(const QString& dir) {
  overrideDir = dir;
}
}  // namespace AppPaths
