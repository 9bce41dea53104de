#include "core/platform/SharedFilePermissions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

bool MakeSharedWritable(const QString& path) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return ::chmod(QFile::encodeName(path).constData(), 0666 & ~mask) == 0;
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
  return ::access(file.constData(), W_OK) == 0 && ::access(folder.constData(), W_OK | X_OK) == 0;
}
