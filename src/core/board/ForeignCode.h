#pragma once

#include <QString>
#include <QStringList>

class SqlDatabase;

// Triggers and views that the file holds on the program's tables. The program's schema has
// none, and no connection runs them; they are named so that someone removes them.
QStringList ForeignCode(SqlDatabase& db);
// The warning that names them, for the file at `path`; empty when there are none.
QString ForeignCodeWarning(const QString& path, const QStringList& code);
