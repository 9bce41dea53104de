/*
 * Finds the triggers and views on the program's tables and turns that list into a warning for the
 * user. ForeignCode passes kNamed + 1 to the dialect query, one more than the warning names, so
 * the warning can tell from the list's size whether more exist.
 */
#include "core/board/ForeignCode.h"

#include <QCoreApplication>

#include "core/sql/Dialect.h"

namespace {
constexpr int kNamed = 10;
constexpr int kNameChars = 80;
}  // namespace

QStringList ForeignCode(SqlDatabase& db) {
  static const QStringList tables = {QStringLiteral("Users"),        QStringLiteral("States"),
                                     QStringLiteral("StateDelta"),   QStringLiteral("Groups"),
                                     QStringLiteral("GroupMembers"), QStringLiteral("Messages"),
                                     QStringLiteral("errorlog")};
  return Dialect::codeOnTables(db, tables, kNamed + 1);
}

QString ForeignCodeWarning(const QString& path, const QStringList& code) {
  if (code.isEmpty()) return QString();
  QStringList named;
  // Only the first ten are named; a 95-character entry shows as its first 80 characters and "...",
  // and an eleventh entry adds "and more".
  for (const QString& c : code.mid(0, kNamed))
    named << (c.size() > kNameChars ? c.left(kNameChars) + QStringLiteral("...") : c);
  //: Ends the list of triggers and views named in the warning.
  if (code.size() > kNamed) named << QCoreApplication::translate("ForeignCode", "and more");
  //: %2 lists the triggers and views, as: trigger "t" on Users, view "v".
  return QCoreApplication::translate("ForeignCode",
                                     "The database file %1 holds SQL code on Pellora's tables, "
                                     "which Pellora does not run: %2.\r\nThe file was changed "
                                     "by hand. Ask your administrator to remove it.")
      .arg(path, named.join(QStringLiteral(", ")));
}
