#pragma once

#include <QString>

// The one way a new shared database is made, for the program, its tools and its tests.

// Reads and deciphers the creation script from DB.ENC; the script is single-byte text.
QString ReadCreationScript(const QString& encPath);

// Makes the database file at `path` on an exclusive creation connection of its own and
// runs the script in it, all of it or none of it; the file then gets the permissions that
// share it (MakeSharedWritable). A script that fails or makes no Users table is a
// damaged DB.ENC: the half-made file is removed and the failure names DB.ENC. The
// connection is closed on every path, so the file is free for the shared connection.
// False when colleagues will not be able to write the file.
bool CreateDatabaseFile(const QString& encPath, const QString& path);

// Deletes a database file to replace it, holding its exclusive lock while it does, so no
// client is in the middle of a statement on it. Throws an error of type kFileInUse when
// another client holds a lock; answers the system's reason when it refuses the delete,
// empty when the file is gone.
inline const QString kFileInUse = QStringLiteral("EFileInUse");
QString DeleteDatabaseFile(const QString& path);
