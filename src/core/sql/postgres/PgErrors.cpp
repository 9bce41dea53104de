#include "core/sql/postgres/PgErrors.h"

#include <libpq-fe.h>

// What a failure with this SQLSTATE means for a caller that would try again.
FailureKind PgFailureKind(const QByteArray& state, bool connectionLost) {
  if (connectionLost) return FailureKind::Unreachable;
  // Lock timeout, deadlock, serialization failure, a statement cancelled.
  if (state == "55P03" || state == "40P01" || state == "40001" || state == "57014")
    return FailureKind::Busy;
  // The server shutting down or starting, too many connections, a connection failure.
  if (state.startsWith("57P") || state == "53300" || state.startsWith("08") || state == "25P03")
    return FailureKind::Unreachable;
  return FailureKind::Refused;
}

// The statement only reads: after a lost connection it may be sent again whatever happened.
bool PgOnlyReads(const QString& sql) {
  const QString t = sql.trimmed();
  return t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
         t.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive) ||
         t.startsWith(QLatin1String("SHOW"), Qt::CaseInsensitive);
}

QByteArray PgStateOf(const pg_result* result) {
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  return state ? QByteArray(state) : QByteArray();
}
