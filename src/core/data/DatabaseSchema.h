#pragma once

#include <QString>
#include <QStringList>

class SqlDatabase;

// Whether a database holds the program's tables.
enum class SchemaState {
  Complete,   // every table with every column the program uses
  Empty,      // none of the program's tables
  Different,  // some of them, or tables without columns the program uses
};
struct SchemaCheck {
  SchemaState state = SchemaState::Empty;
  QString detail;             // what is missing, for a Different database
  QStringList missingTables;  // by the names the program gives them
};
SchemaCheck CheckSchema(SqlDatabase& db);

// What a database just made from the creation script lacks of what the program relies on:
// every table and column, the row of group 0 and the states. Empty: nothing.
QString MissingFromNewDatabase(SqlDatabase& db);

// Makes the program's tables on an empty server database, all of it or none of it.
// Refuses a database that already holds any of them, and writes nothing to it.
void CreateServerSchema(SqlDatabase& db);

// Brings a server's tables that an earlier version made up to this version's, when the login
// is their owner's; anyone else's start leaves them as they are.
void UpgradeSchema(SqlDatabase& db);

// The message for a database that is not the program's; nothing is written to it.
QString SchemaRefusal(SqlDatabase& db, const SchemaCheck& check);
