#pragma once

#include <QStringList>

// `pellora --copy-database FILE URI`: copies a shared file into an empty PostgreSQL
// database, prints what it copied and answers the exit code (0 when all of it was copied).
int RunCopyDatabase(const QStringList& arguments);
