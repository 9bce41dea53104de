/*
 * Carries values between QVariant and the file engine, and gives a connection the program's own
 * UPPER. columnValue picks the QVariant type from the value each row actually stores, and
 * bindValue picks the engine's type from the QVariant's type. The same column can come back as
 * different types in different rows.
 */
#include "core/sql/sqlite/SqliteValues.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QString>

#include "core/platform/DateTimeText.h"
#include "core/sql/sqlite/SqliteEngine.h"

namespace {
// UPPER as the program upper-cases: every letter, not only a to z, so a search for
// "müller" finds "Müller".
void unicodeUpper(sqlite3_context* context, int argc, sqlite3_value** argv) {
  // NULL, or a call with any other number of arguments, gives NULL.
  if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(context);
    return;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  // The length comes from the value's byte count, and the letters are upper-cased by QString, so
  // "müller" becomes "MÜLLER".
  const QByteArray upper = QString::fromUtf8(text, sqlite3_value_bytes(argv[0])).toUpper().toUtf8();
  // SQLITE_TRANSIENT makes the engine copy the text, because `upper` is freed when the function
  // returns.
  sqlite3_result_text(context, upper.constData(), static_cast<int>(upper.size()), SQLITE_TRANSIENT);
}

}  // namespace

void registerFunctions(sqlite3* db) {
  // Registering "upper" with one argument takes the place of the built-in UPPER for this
  // connection only. SQLITE_DETERMINISTIC tells the engine the same input always gives the same
  // result.
  if (sqlite3_create_function_v2(db, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                 &unicodeUpper, nullptr, nullptr, nullptr) != SQLITE_OK)
    throwSqlite(db);
}

QVariant columnValue(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
      return QVariant(static_cast<qint64>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(st, i));
    case SQLITE_NULL:
      return QVariant();
    case SQLITE_BLOB:
      return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)),
                                 sqlite3_column_bytes(st, i)));
    // Text, read as UTF-8 with its byte length rather than up to a terminator.
    default:
      return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                        sqlite3_column_bytes(st, i)));
  }
}

void bindValue(sqlite3_stmt* st, int i, const QVariant& v) {
  // A null or invalid variant binds NULL before its type is looked at.
  if (v.isNull()) {
    sqlite3_bind_null(st, i);
    return;
  }
  switch (v.typeId()) {
    case QMetaType::Bool:
      sqlite3_bind_int(st, i, v.toBool() ? 1 : 0);
      break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    // Unsigned integers are also bound as 64-bit signed values through toLongLong.
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      sqlite3_bind_int64(st, i, v.toLongLong());
      break;
    case QMetaType::Double:
      sqlite3_bind_double(st, i, v.toDouble());
      break;
    case QMetaType::QDateTime: {
      // A date-time is stored as text in DateTimeText::toSql's form. The buffer is local, hence
      // SQLITE_TRANSIENT.
      const QByteArray t = DateTimeText::toSql(v.toDateTime()).toUtf8();
      sqlite3_bind_text(st, i, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
      break;
    }
    default: {
      // Every other type is bound as its toString text.
      const QByteArray t = v.toString().toUtf8();
      sqlite3_bind_text(st, i, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
  }
}
