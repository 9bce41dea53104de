#pragma once

#include <QString>

class SqlQuery;

// Opens `sql` in the query and answers its record count; a failure carries the statement
// in its context text.
int SelectSQL(SqlQuery& query, const QString& sql);
// Opens the query as it stands; a failure carries the statement in its context text.
void OpenQuery(SqlQuery& query);
