#pragma once

#include <QString>

class SqlDatabase;

// An office that moved its shared file to a server leaves a note in the file saying where
// it went: a client that opens the file tells the user and never writes it again. The note
// is a table older clients do not know; the file is also made read-only for them.

// Where the office went, as a client should connect there: the URI without the login and
// password of whoever made the copy, so each person's own login serves.
QString LocationForEveryone(const QString& serverUri);
// Writes the note into the file at `file` and takes the write permission from the file;
// false when the permission could not be taken (the note is written either way).
bool MarkMoved(const QString& file, const QString& serverUri);
// The location the database was moved to; empty when it was not.
QString MovedTo(SqlDatabase& db);
