#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Moves an office from the shared file to a database server: copies a file's every table,
// row and id into an empty server database in one transaction, checks the row counts and
// answers them per table. Throws, with nothing written, when the target is no server or
// already holds the tables, when the file is not a board's, or on any failure. The file is
// only read.
QList<QPair<QString, qint64>> CopyDatabase(const QString& file, const QString& serverUri);
