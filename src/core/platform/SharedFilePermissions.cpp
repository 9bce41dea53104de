#include "core/platform/SharedFilePermissions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

bool MakeSharedWritable(const QString& path) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const QByteArray file = QFile::encodeName(path);
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  struct stat f {
  }, d{};
  if (::stat(file.constData(), &f) != 0 || ::stat(folder.constData(), &d) != 0) return false;
  // A stock desktop's umask (022) would keep the group out of its own folder's file.
  const bool groupFolder =
      (d.st_mode & (S_IWGRP | S_IXGRP)) == (S_IWGRP | S_IXGRP) && f.st_gid == d.st_gid;
  const mode_t mode = (0666 & ~mask) | (groupFolder ? 0660 : 0);
  if (::chmod(file.constData(), mode) != 0) return false;
  const bool othersWrite =
      (mode & S_IWOTH) != 0 && (d.st_mode & (S_IWOTH | S_IXOTH)) == (S_IWOTH | S_IXOTH);
  return groupFolder || othersWrite;
}

namespace {
std::optional<bool> canWriteOverride;
}

void setCanWriteForTesting(std::optional<bool> answer) {
  canWriteOverride = answer;
}

bool CanWriteSharedFile(const QString& path) {
  if (canWriteOverride) return *canWriteOverride;
  const QByteArray file = QFile::encodeName(path);
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  // A file that is away (a share gone, a restore under way) cannot be reached: that is no
  // sign that it could not be written once it is back.
  if (::access(file.constData(), F_OK) != 0 && errno == ENOENT) return true;
  return ::access(file.constData(), W_OK) == 0 && ::access(folder.constData(), W_OK | X_OK) == 0;
}
