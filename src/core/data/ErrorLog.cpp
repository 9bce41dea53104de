/*
 * Writes one failure row into the errorlog table, stamped by the database engine's own clock and
 * always at severity 3, with each text value passed through QuoteText before it is placed between
 * single quotes.
 */
#include "core/data/ErrorLog.h"

#include "core/sql/Dialect.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlText.h"

// The whole row goes in as one script on the shared connection; the caller supplies the four texts
// unchanged.
void ErrorLog::insert(const QString& senderType, const QString& message, const QString& userName,
                      const QString& computerName) {
  // The engine's own clock stamps the row, in the program's date-time text.
  m_db.execScript(
      QStringLiteral(
          "INSERT INTO errorlog (eventtime,severity,class,message,username,computername) "
          "VALUES(") +
      Dialect::currentLocalTime(m_db) + QStringLiteral(",3,'") + QuoteText(senderType) +
      QStringLiteral("','") + QuoteText(message) + QStringLiteral("','") + QuoteText(userName) +
      QStringLiteral("','") + QuoteText(computerName) + QStringLiteral("');"));
}
