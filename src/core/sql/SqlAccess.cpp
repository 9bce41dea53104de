/*
 * Binds one QVariant to a numbered parameter of a prepared SQLite statement, choosing the engine's
 * storage class by the variant's type.
 */
#include "core/sql/SqlAccess.h"

#include "core/platform/DateTimeText.h"

void bindValue(sqlite3_stmt* st, int i, const QVariant& v) {
  if (v.isNull()) {
    sqlite3_bind_null(st, i);
    return;
  }
  // Bool binds as 0 or 1, and each listed integer type as a 64-bit integer; a date-time becomes
  // the program's SQL date text, and any other type binds as its string form.
  switch (v.typeId()) {
    case QMetaType::Bool:
      sqlite3_bind_int(st, i, v.toBool() ? 1 : 0);
      break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      sqlite3_bind_int64(st, i, v.toLongLong());
      break;
    case QMetaType::Double:
      sqlite3_bind_double(st, i, v.toDouble());
      break;
    case QMetaType::QDateTime: {
      const QByteArray t = DateTimeText::toSql(v.toDateTime()).toUtf8();
      // SQLITE_TRANSIENT makes SQLite copy the bytes at once, because t is destroyed when the case
      // ends.
      sqlite3_bind_text(st, i, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
      break;
    }
    default: {
      const QByteArray t = v.toString().toUtf8();
      sqlite3_bind_text(st, i, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
  }
}
