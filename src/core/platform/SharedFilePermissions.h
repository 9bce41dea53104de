#pragma once

#include <QString>
#include <optional>

// Gives a file the permissions the user's umask allows to everyone (0666 minus the
// umask), so colleagues sharing a group folder can write a file one of them made.
// False when the system refused.
bool MakeSharedWritable(const QString& path);

// Whether this user can write the file and make files beside it (the engine's journal).
bool CanWriteSharedFile(const QString& path);
// Tests stand in for the answer (the suite may run as a user whom no mode stops).
void setCanWriteForTesting(std::optional<bool> answer);
