#include "core/platform/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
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
  if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    //: Why the folder is unfit; "it" is the folder, %1 the system's reason.
    return QCoreApplication::translate("PrivateFolder", "it cannot be made (%1)").arg(reason);
  }
  // lstat: a link planted in our name would lead into someone else's folder.
  struct stat st {};
  if (::lstat(name.constData(), &st) != 0) {
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    //: Why the folder is unfit; "it" is the folder, %1 the system's reason.
    return QCoreApplication::translate("PrivateFolder", "it cannot be read (%1)").arg(reason);
  }
  //: Why the folder is unfit: the name is taken by something else.
  if (!S_ISDIR(st.st_mode))
    return QCoreApplication::translate("PrivateFolder", "it is not a folder");
  //: Why the folder is unfit; "it" is the folder.
  if (st.st_uid != ::geteuid())
    return QCoreApplication::translate("PrivateFolder", "it belongs to another user");
  if ((st.st_mode & 077) != 0)
    //: Why the folder is unfit; "it" is the folder, %1 its permissions in octal.
    return QCoreApplication::translate("PrivateFolder", "other users can open it (mode %1)")
        .arg(QString::number(st.st_mode & 07777, 8).rightJustified(4, QLatin1Char('0')));
  return QString();
}

}  // namespace PrivateFolder
