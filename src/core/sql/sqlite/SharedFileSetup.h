#pragma once

#include <QString>

struct sqlite3;

// What a connection to the shared file sets before its first statement: the rollback
// journal (WAL does not work on a network share), full syncs, the program's SQL
// functions, and the index that files of earlier versions lack. `creationMode` holds the
// file exclusively while it is made; a `readOnly` connection only asks for the journal
// mode and adds nothing. Leaves the connection without a busy handler when it added the
// index. Throws the engine's message.
void setUpSharedFile(sqlite3* db, bool creationMode, bool readOnly);

// The file's header says WAL mode (its write and read versions are 2), read without
// SQLite, which would make the -wal and -shm files beside it. False for no such file.
bool SharedFileInWalMode(const QString& path);
