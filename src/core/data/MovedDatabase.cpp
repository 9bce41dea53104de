/*
 * Marks a shared database file as moved to a server and reads that mark back. MarkMoved opens the
 * file on a connection of its own, writes the URI from LocationForEveryone into a one-row table in
 * a transaction, closes the connection, then clears every write permission bit. MovedTo asks the
 * engine of an open connection for the note.
 */
#include "core/data/MovedDatabase.h"

#include <QFile>
#include <QUrl>
#include <QUrlQuery>

#include "core/sql/Dialect.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlQuery.h"
#include "core/sql/SqlText.h"
#include "core/sql/SqlTransaction.h"

namespace {
const QString kTable = QStringLiteral("PelloraMoved");
}  // namespace

QString LocationForEveryone(const QString& serverUri) {
  QUrl url(serverUri.trimmed());
  // A string that does not parse as a URL with a scheme is returned trimmed, as there is no login
  // part to strip.
  if (!url.isValid() || url.scheme().isEmpty()) return serverUri.trimmed();
  url.setUserInfo(QString());
  QUrlQuery query(url);
  query.removeAllQueryItems(QStringLiteral("user"));
  query.removeAllQueryItems(QStringLiteral("password"));
  url.setQuery(query);
  return url.toString();
}

bool MarkMoved(const QString& file, const QString& serverUri) {
  {
    SqlDatabase db;
    db.setLocation(file);
    SqlTransaction tx(db);
    // The table is created only when missing; the DELETE before the INSERT keeps exactly one row
    // however often a file is marked.
    const bool made = Dialect::tableNames(db).contains(kTable, Qt::CaseInsensitive);
    tx.commitAfter(
        (made ? QString() : QStringLiteral("CREATE TABLE PelloraMoved (Location VARCHAR(1000));")) +
        QStringLiteral("DELETE FROM PelloraMoved; INSERT INTO PelloraMoved (Location) "
                       "VALUES ('") +
        QuoteText(LocationForEveryone(serverUri)) + QStringLiteral("');"));
  }
  // Clients that know nothing of the note cannot write the file either.
  QFile f(file);
  return f.setPermissions(f.permissions() & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                              QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

QString MovedTo(SqlDatabase& db) {
  // The engine reads the note: it refuses every write to a file that holds one.
  return db.engine().movedTo();
}
