#include "core/data/DatabaseCopy.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

#include "core/data/DatabaseSchema.h"
#include "core/data/MovedDatabase.h"
#include "core/platform/AppError.h"
#include "core/sql/Dialect.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlReadTransaction.h"
#include "core/sql/SqlTransaction.h"

namespace {
// Parents before the rows that name them does not matter here (no foreign keys), but the
// order is the creation script's.
const char* const kTables[] = {"Users",        "States",   "StateDelta", "Groups",
                               "GroupMembers", "Messages", "errorlog",   "RollCallOffSite"};
// The keys whose sequence the server must carry on from.
struct Key {
  const char* table;
  const char* column;
};
const Key kKeys[] = {{"Users", "UserID"},
                     {"StateDelta", "DeltaID"},
                     {"Groups", "GroupID"},
                     {"Messages", "MessageID"}};

qint64 count(SqlDatabase& db, const QString& table) {
  const SqlResult r =
      db.engine().query(QStringLiteral("SELECT COUNT(*) FROM ") + Dialect::identifier(db, table));
  return r.rows.value(0).value(0).toLongLong();
}

// A value as the server's column takes it: the file's booleans may be any number, and an
// empty text is no date-time.
QVariant forServer(const QVariant& v, const QString& type) {
  if (v.isNull()) return v;
  if (type == QLatin1String("BOOLEAN")) {
    if (v.typeId() == QMetaType::QString) {
      const QString s = v.toString().trimmed();
      if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
      if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || s.isEmpty()) return false;
      return s.toDouble() != 0;
    }
    return v.toDouble() != 0;
  }
  if (type == QLatin1String("DATETIME") && v.toString().trimmed().isEmpty()) return QVariant();
  return v;
}
}  // namespace

QList<QPair<QString, qint64>> CopyDatabase(const QString& file, const QString& serverUri) {
  SqlDatabase source;
  source.setLocation(file);
  if (!source.engine().capabilities().oneFile || !SqlDatabase::locationExists(file))
    throw AppError(
        QCoreApplication::translate("DatabaseCopy", "The database file %1 was not found.")
            .arg(file));
  {
    SqlDatabase probe;
    probe.setLocation(serverUri);
    if (serverUri.trimmed().isEmpty() || !probe.engine().capabilities().tablesMadeInPlace)
      throw AppError(
          QCoreApplication::translate("DatabaseCopy", "The target %1 is no postgresql:// URI.")
              .arg(serverUri));
  }
  // A file copied before says where the office went: a second copy would take rows that
  // are no longer the office's, and the file could not be marked again.
  if (const QString movedTo = MovedTo(source); !movedTo.isEmpty())
    //: %1 is the file, %2 where the office moved it to.
    throw AppError(QCoreApplication::translate("DatabaseCopy",
                                               "The file %1 was moved to %2 already; it is not "
                                               "copied again.")
                       .arg(file, movedTo));
  const SchemaCheck sourceCheck = CheckSchema(source);
  if (sourceCheck.state != SchemaState::Complete)
    //: %2 says what is missing, as "tables missing: Groups" or "no Pellora tables".
    throw AppError(
        QCoreApplication::translate("DatabaseCopy",
                                    "The file %1 is not a Pellora database of this version (%2).")
            .arg(file, sourceCheck.detail.isEmpty()
                           ? QCoreApplication::translate("DatabaseCopy", "no Pellora tables")
                           : sourceCheck.detail));
  SqlDatabase target;
  target.setLocation(serverUri);
  if (CheckSchema(target).state != SchemaState::Empty)
    //: %1 names the server, as "the PostgreSQL server host:5432/office".
    throw AppError(
        QCoreApplication::translate(
            "DatabaseCopy", "The database on %1 already holds Pellora tables; nothing was copied.")
            .arg(target.describe()));

  // One state of the file, and all of the copy or none of it.
  SqlReadTransaction snapshot(source);
  SqlTransaction tx(target);
  CreateServerSchema(target);
  // The creation's own rows (the states, group 0) come from the file instead.
  target.execScript(QStringLiteral("DELETE FROM States; DELETE FROM Groups;"));

  QList<QPair<QString, qint64>> copied;
  const QStringList sourceTables = Dialect::tableNames(source);
  for (const char* t : kTables) {
    const QString table = QString::fromLatin1(t);
    // A file made by an earlier version has no choice of off-site states: the server's
    // table stays as made.
    if (table == QLatin1String("RollCallOffSite") &&
        !sourceTables.contains(table, Qt::CaseInsensitive))
      continue;
    QHash<QString, QString> targetTypes;
    for (const auto& [name, type] : Dialect::columnList(target, table))
      targetTypes.insert(name.toUpper(), type);
    const SqlResult rows = source.engine().query(QStringLiteral("SELECT * FROM ") +
                                                 Dialect::identifier(source, table));
    QStringList names, marks;
    QList<int> positions;
    QStringList types;
    for (int i = 0; i < rows.columns.size(); ++i) {
      const QString upper = rows.columns[i].toUpper();
      if (!targetTypes.contains(upper)) continue;  // a column of the file's own
      names << Dialect::identifier(target, rows.columns[i]);
      marks << QStringLiteral("?");
      positions << i;
      types << targetTypes.value(upper);
    }
    auto insert = target.engine().prepare(
        QStringLiteral("INSERT INTO ") + Dialect::identifier(target, table) + QStringLiteral(" (") +
        names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) +
        QLatin1Char(')'));
    for (const auto& row : rows.rows) {
      QVector<QVariant> values;
      values.reserve(positions.size());
      for (int k = 0; k < positions.size(); ++k) values << forServer(row[positions[k]], types[k]);
      insert->run(values);
    }
    const qint64 n = count(target, table);
    if (n != rows.rows.size()) {
      const int held = static_cast<int>(n);
      //: %1 is the table, %n the rows the server's copy holds, %2 the rows of the file's.
      throw AppError(QCoreApplication::translate("DatabaseCopy",
                                                 "The copy of %1 holds %n rows where the file "
                                                 "holds %2; nothing was copied.",
                                                 nullptr, held)
                         .arg(table, QString::number(rows.rows.size())));
    }
    copied.append({table, n});
  }

  // Keys carry on above every id the file ever gave, deleted rows included.
  const QHash<QString, qint64> given = source.engine().keysGiven();
  for (const auto& [t, c] : kKeys) {
    const QString table = QString::fromLatin1(t);
    const QString column = QString::fromLatin1(c);
    const qint64 highest = std::max(
        given.value(table.toUpper()),
        source.engine()
            .query(QStringLiteral("SELECT MAX(") + column + QStringLiteral(") FROM ") + table)
            .rows.value(0)
            .value(0)
            .toLongLong());
    target.engine().continueKeys(table, column, highest);
  }
  tx.commit();
  return copied;
}
