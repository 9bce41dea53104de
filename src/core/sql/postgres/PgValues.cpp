#include "core/sql/postgres/PgValues.h"

#include <libpq-fe.h>

#include <QString>

#include "core/platform/DateTimeText.h"

namespace {
// Type oids of the built-in types the schema uses.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kNumeric = 1700, kTimestamp = 1114, kTimestampTz = 1184;
}  // namespace

QVariant cellValue(const PGresult* r, int row, int col) {
  if (PQgetisnull(r, row, col)) return QVariant();
  const char* v = PQgetvalue(r, row, col);
  const int n = PQgetlength(r, row, col);
  switch (PQftype(r, col)) {
    case kBool:
      return QVariant(v[0] == 't');
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
      return QVariant(QByteArray::fromRawData(v, n).toLongLong());
    case kFloat4:
    case kFloat8:
    case kNumeric:
      return QVariant(QByteArray::fromRawData(v, n).toDouble());
    case kTimestamp:
    case kTimestampTz: {
      // The program's date-time text has whole seconds.
      QString t = QString::fromUtf8(v, n);
      const qsizetype dot = t.indexOf(QLatin1Char('.'));
      if (dot > 0) t.truncate(dot);
      return QVariant(t);
    }
    default:
      return QVariant(QString::fromUtf8(v, n));
  }
}

std::optional<QByteArray> textOf(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  switch (v.typeId()) {
    case QMetaType::Bool:
      return QByteArray(v.toBool() ? "true" : "false");
    case QMetaType::QDateTime:
      return DateTimeText::toSql(v.toDateTime()).toUtf8();
    default: {
      QByteArray t = v.toString().toUtf8();
      // The server refuses a NUL in text, as the file would end the text there.
      t.replace('\0', QByteArray());
      return t;
    }
  }
}
