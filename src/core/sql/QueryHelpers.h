#pragma once

#include <QString>
#include <QStringList>

class SqlQuery;

// Opens `sql` in the query and answers its record count; a failure carries the statement
// in its context text.
int SelectSQL(SqlQuery& query, const QString& sql);
// Opens the query as it stands; a failure carries the statement in its context text.
void OpenQuery(SqlQuery& query);
// Ids as the list of an SQL "IN (...)": decimal numbers joined by commas.
template <class Ids>
QString IdList(const Ids& ids) {
  QStringList out;
  for (const auto id : ids) out << QString::number(id);
  return out.join(QLatin1Char(','));
}
