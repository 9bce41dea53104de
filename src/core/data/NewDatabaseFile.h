#pragma once

#include <QString>

class SqlDatabase;

// Makes the database file at `path` (when missing) on the exclusive creation connection
// and runs the creation script in it, all of it or none of it. The connection is closed
// on every path, so the file is free for the shared connection afterwards.
void CreateDatabaseFromScript(SqlDatabase& creationConnection, const QString& path, const QString& script);
