#pragma once

#include <QString>
#include <optional>

// Which file a path names: its device and inode. A file deleted and made anew under the
// same path has another identity.
struct FileIdentity {
  quint64 device = 0;
  quint64 inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// None when the path names no file.
std::optional<FileIdentity> IdentityOf(const QString& path);
