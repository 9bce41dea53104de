#pragma once

#include <QString>
#include <optional>

// Gives a new shared file the permissions that let colleagues write it. In a group folder
// (group-writable, and the file belongs to the folder's group, as a set-group-id folder
// makes it) the group may read and write it whatever the umask; elsewhere it takes what
// the umask allows to everyone (0666 minus the umask). True when someone besides the owner
// can then write the file and make the engine's journal beside it; false when only the
// owner can, or the system refused.
bool MakeSharedWritable(const QString& path);

// Whether this user can write the file and make files beside it (the engine's journal).
bool CanWriteSharedFile(const QString& path);
// Tests stand in for the answer (the suite may run as a user whom no mode stops).
void setCanWriteForTesting(std::optional<bool> answer);
