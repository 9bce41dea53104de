#pragma once

#include <QByteArray>
#include <QString>

// A folder for this user's own runtime files (the single-instance lock and socket) that
// no other local user can have made, replaced or looked into.
namespace PrivateFolder {
// Where it goes: "pellora" in the session's runtime folder when `runtimeDir` (the value
// of XDG_RUNTIME_DIR) names a folder of this user's, else "pellora-<uid>" in `tempDir`.
// A runtime folder of someone else's is not used: whoever owns it could swap ours.
QString choose(const QByteArray& runtimeDir, const QString& tempDir);
// The same for this process: its XDG_RUNTIME_DIR and the system's temp folder.
QString defaultPath();
// Makes the folder with mode 0700 when it is missing, then checks it: a folder (not a
// symbolic link) owned by this user and closed to everyone else. Empty when it is fit;
// otherwise why not, for people.
QString ensure(const QString& path);
}  // namespace PrivateFolder
