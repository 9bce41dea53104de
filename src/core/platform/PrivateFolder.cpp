#include "core/platform/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace PrivateFolder {

QString choose(const QByteArray& runtimeDir, const QString& tempDir) {
  const QString runtime = QFile::decodeName(runtimeDir);
  struct stat st {};
  if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) &&
      ::stat(runtimeDir.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid())
    return QDir(runtime).filePath(QStringLiteral("pellora"));
  return QDir(tempDir).filePath(QStringLiteral("pellora-") + QString::number(::geteuid()));
}

QString defaultPath() {
  return choose(qgetenv("XDG_RUNTIME_DIR"), QDir::tempPath());
}

QString ensure(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
    return QStringLiteral("it cannot be made (") + QString::fromLocal8Bit(std::strerror(errno)) +
           QLatin1Char(')');
  // lstat: a link planted in our name would lead into someone else's folder.
  struct stat st {};
  if (::lstat(name.constData(), &st) != 0)
    return QStringLiteral("it cannot be read (") + QString::fromLocal8Bit(std::strerror(errno)) +
           QLatin1Char(')');
  if (!S_ISDIR(st.st_mode)) return QStringLiteral("it is not a folder");
  if (st.st_uid != ::geteuid()) return QStringLiteral("it belongs to another user");
  if ((st.st_mode & 077) != 0)
    return QStringLiteral("other users can open it (mode ") +
           QString::number(st.st_mode & 07777, 8).rightJustified(4, QLatin1Char('0')) +
           QLatin1Char(')');
  return QString();
}

}  // namespace PrivateFolder
