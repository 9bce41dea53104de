/*
 * Reads the path's device and inode with stat, which follows symbolic links; any stat failure
 * gives none.
 */
#include "core/platform/FileIdentity.h"

#include <sys/stat.h>

#include <QFile>

std::optional<FileIdentity> IdentityOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino)};
}
