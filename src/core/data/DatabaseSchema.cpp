/*
 * Compares a database against a fixed list of tables and columns, matching names in upper case. It
 * classes the database as Empty, Complete or Different and, for Different, spells out what is
 * missing. MissingFromNewDatabase adds row checks on top of a Complete result, and SchemaRefusal
 * turns a result into a message. Server tables are created only when the check finds none of the
 * listed tables.
 */
#include "core/data/DatabaseSchema.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include "core/platform/AppError.h"
#include "core/sql/Dialect.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlQuery.h"

namespace {
struct TableColumns {
  const char* table;
  // Column names separated by single spaces, split when the check runs.
  const char* columns;
};
// The tables and columns the program reads and writes.
constexpr TableColumns kSchema[] = {
    {"Users",
     "UserID AccountName FName LName EmailAddress Phone Mobile FAX Location Administrator Sun Mon "
     "Tue Wed Thu Fri Sat WorkStartTime LunchMin Status OutTime InTime Note Available "
     "DisplayGroup NewMessages"},
    {"States",
     "StateID StateDescription IconIndex Away DefaultMinAway PromptForTime UseLunchTime "
     "UseStartTime Available"},
    {"StateDelta", "DeltaID UserID StateID Note"},
    {"Groups", "GroupID GroupName"},
    {"GroupMembers", "GroupID UserID"},
    {"Messages", "MessageID FromUserID ToUserID TimeSent TimeRead Subject Message"},
    {"errorlog", "eventtime severity class message username computername"},
};
}  // namespace

SchemaCheck CheckSchema(SqlDatabase& db) {
  QSet<QString> tables;
  // Both sides are upper-cased, so the comparison ignores case.
  for (const QString& t : Dialect::tableNames(db)) tables.insert(t.toUpper());
  QStringList missingTables, missingColumns;
  int present = 0;
  for (const auto& [table, columns] : kSchema) {
    const QString name = QString::fromLatin1(table);
    // A missing table is listed once, and its columns are not listed as well.
    if (!tables.contains(name.toUpper())) {
      missingTables << name;
      continue;
    }
    ++present;
    QSet<QString> have;
    for (const auto& [column, type] : Dialect::columnList(db, name)) have.insert(column.toUpper());
    for (const QString& c : QString::fromLatin1(columns).split(QLatin1Char(' ')))
      if (!have.contains(c.toUpper())) missingColumns << name + QLatin1Char('.') + c;
  }
  SchemaCheck out;
  // None of the listed tables is present, so the default Empty state is returned with no detail.
  // Tables outside the list, RollCallOffSite among them, never affect the result.
  if (present == 0) return out;
  if (missingTables.isEmpty() && missingColumns.isEmpty()) {
    out.state = SchemaState::Complete;
    return out;
  }
  out.state = SchemaState::Different;
  out.missingTables = missingTables;
  QStringList parts;
  if (!missingTables.isEmpty())
    parts << QCoreApplication::translate("DatabaseSchema", "tables missing: %1")
                 .arg(missingTables.join(QStringLiteral(", ")));
  if (!missingColumns.isEmpty())
    parts << QCoreApplication::translate("DatabaseSchema", "columns missing: %1")
                 .arg(missingColumns.join(QStringLiteral(", ")));
  // For example: "tables missing: Groups; columns missing: Users.Note".
  out.detail = parts.join(QStringLiteral("; "));
  return out;
}

QString MissingFromNewDatabase(SqlDatabase& db) {
  const SchemaCheck check = CheckSchema(db);
  // Empty and Different are answered from the check alone. Only a Complete database has its rows
  // counted, because the queries need the tables to exist.
  if (check.state == SchemaState::Empty)
    return QCoreApplication::translate("DatabaseSchema", "it makes no tables");
  if (check.state == SchemaState::Different) return check.detail;
  QStringList missing;
  SqlQuery q(db);
  q.setText(QStringLiteral("SELECT COUNT(*) FROM Groups WHERE GroupID = 0;"));
  q.open();
  if (q.field(0).asInteger() == 0)
    missing << QCoreApplication::translate("DatabaseSchema", "the group every account joins");
  q.setText(QStringLiteral("SELECT COUNT(*) FROM States;"));
  q.open();
  if (q.field(0).asInteger() == 0)
    missing << QCoreApplication::translate("DatabaseSchema", "the states");
  // With neither row present, the answer is "rows missing: the group every account joins, the
  // states".
  if (missing.isEmpty()) return QString();
  //: %1 lists what the new database lacks, as "the states".
  return QCoreApplication::translate("DatabaseSchema", "rows missing: %1")
      .arg(missing.join(QStringLiteral(", ")));
}

QString SchemaRefusal(SqlDatabase& db, const SchemaCheck& check) {
  // Every state other than Empty gets the second message, with check.detail in it.
  if (check.state == SchemaState::Empty)
    //: %1 names the database, as "the PostgreSQL server host:5432/office".
    return QCoreApplication::translate(
               "DatabaseSchema",
               "The database on %1 holds no Pellora tables. Nothing was written to it.")
        .arg(db.describe());
  //: %1 names the database, %2 says what is missing, as "tables missing: Groups".
  return QCoreApplication::translate("DatabaseSchema",
                                     "The database on %1 is not a Pellora database of this "
                                     "version (%2). Nothing was written to it.")
      .arg(db.describe(), check.detail);
}

void UpgradeSchema(SqlDatabase& db) {
  // Whether anything changes is left entirely to the engine.
  db.engine().upgradeTables();
}

void CreateServerSchema(SqlDatabase& db) {
  const SchemaCheck check = CheckSchema(db);
  // Both Complete and Different are refused, so a partly made schema is never added to.
  if (check.state != SchemaState::Empty)
    throw AppError(QCoreApplication::translate(
                       "DatabaseSchema",
                       "The database on %1 already holds Pellora tables; it was left as it is.")
                       .arg(db.describe()));
  db.engine().createTables();
}
