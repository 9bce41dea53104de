#pragma once

#include <QString>

#include "core/platform/AppError.h"

struct sqlite3;

// What the file engine's failures say and mean.

// The engine's message for the connection's last failure; a file that is no database is
// named in it.
QString engineMessage(sqlite3* db);
// What a result code means for a caller that would try again.
FailureKind failureKindOf(int extendedCode);
// Throws the engine's message as an AppError of the engine's type and of the failure's kind.
[[noreturn]] void throwSqlite(sqlite3* db, const QString& fallback = QString());
