#pragma once

#include <QString>

// The one way a new shared database is made, for the program, its tools and its tests.

// Reads and deciphers the creation script from DB.ENC; the script is single-byte text.
QString ReadCreationScript(const QString& encPath);

// Makes the database file at `path` (when missing) on an exclusive creation connection of
// its own and runs the script in it, all of it or none of it. The connection is closed on
// every path, so the file is free for the shared connection afterwards.
void CreateDatabaseFromScript(const QString& path, const QString& script);

// Both of the above.
void CreateDatabaseFile(const QString& encPath, const QString& path);
