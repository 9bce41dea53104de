#include "core/sql/ColumnValue.h"

#include <QCoreApplication>

#include "core/platform/AppError.h"
#include "core/platform/DateTimeText.h"

namespace ColumnValue {
std::optional<QVariant> fromText(ColumnKind kind, const QString& text, const QString& column,
                                 const QString& table) {
  if (kind == ColumnKind::Text) return QVariant(text);
  const QString s = text.trimmed();
  if (s.isEmpty()) return std::nullopt;
  bool ok = false;
  switch (kind) {
    case ColumnKind::Integer: {
      const qint64 v = s.toLongLong(&ok);
      if (ok) return QVariant(v);
      //: %1 is the value, %2 the column, %3 the table.
      throw AppError(
          QCoreApplication::translate("ColumnValue",
                                      "'%1' is not a valid integer value for field '%2' of "
                                      "table '%3'")
              .arg(text, column, table),
          QStringLiteral("EDatabaseError"));
    }
    case ColumnKind::Number: {
      const double v = s.toDouble(&ok);
      if (ok) return QVariant(v);
      //: %1 is the value, %2 the column, %3 the table.
      throw AppError(
          QCoreApplication::translate("ColumnValue",
                                      "'%1' is not a valid floating point value for field "
                                      "'%2' of table '%3'")
              .arg(text, column, table),
          QStringLiteral("EDatabaseError"));
    }
    case ColumnKind::Boolean: {
      // The words the program writes and reads, and numbers as the engine keeps booleans;
      // "Yes" or "X" would read back as false.
      if (s.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return QVariant(true);
      if (s.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) return QVariant(false);
      const qint64 v = s.toLongLong(&ok);
      if (ok) return QVariant(v != 0);
      //: %1 is the value, %2 the column, %3 the table.
      throw AppError(
          QCoreApplication::translate("ColumnValue",
                                      "'%1' is not a valid boolean value for field '%2' of "
                                      "table '%3'")
              .arg(text, column, table),
          QStringLiteral("EDatabaseError"));
    }
    case ColumnKind::DateTime: {
      const QDateTime v = DateTimeText::readSql(s);
      if (v.isValid()) return QVariant(v);
      //: %1 is the value, %2 the column, %3 the table.
      throw AppError(
          QCoreApplication::translate("ColumnValue",
                                      "'%1' is not a valid date and time value for field '%2' "
                                      "of table '%3'")
              .arg(text, column, table),
          QStringLiteral("EDatabaseError"));
    }
    case ColumnKind::Text:
      break;
  }
  return QVariant(text);
}
}  // namespace ColumnValue
