/*
 * Works out where the program's files live: the executable's folder, or a test folder kept in one
 * file-wide string that each function here consults first.
 */
#include "core/platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString overrideDir;
}

namespace AppPaths {
QString appDir() {
  // An empty override means the executable's own folder.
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

QString userDataFile(const QString& name) {
  const QString data = overrideDir.isEmpty()
                           ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                           : QDir(overrideDir).filePath(QStringLiteral("userdata"));
  return QDir(data).filePath(name);
}

QString writableAppFile(const QString& name) {
  // Only the folder's own writability is checked; otherwise the file goes under the user's data
  // folder, which is made first.
  if (QFileInfo(appDir()).isWritable()) return appFile(name);
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  QDir().mkpath(data);
  return QDir(data).filePath(name);
}
}  // namespace AppPaths
