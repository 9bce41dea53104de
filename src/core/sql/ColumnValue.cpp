#include "core/sql/ColumnValue.h"

#include "core/platform/AppError.h"
#include "core/platform/DateTimeText.h"

namespace ColumnValue {
std::optional<QVariant> fromText(ColumnKind kind, const QString& text, const QString& column,
                                 const QString& table) {
  if (kind == ColumnKind::Text) return QVariant(text);
  const QString s = text.trimmed();
  if (s.isEmpty()) return std::nullopt;
  bool ok = false;
  QString what;
  switch (kind) {
    case ColumnKind::Integer: {
      const qint64 v = s.toLongLong(&ok);
      if (ok) return QVariant(v);
      what = QStringLiteral("integer");
      break;
    }
    case ColumnKind::Number: {
      const double v = s.toDouble(&ok);
      if (ok) return QVariant(v);
      what = QStringLiteral("floating point");
      break;
    }
    case ColumnKind::Boolean: {
      // The words the program writes and reads, and numbers as the engine keeps booleans;
      // "Yes" or "X" would read back as false.
      if (s.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return QVariant(true);
      if (s.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) return QVariant(false);
      const qint64 v = s.toLongLong(&ok);
      if (ok) return QVariant(v != 0);
      what = QStringLiteral("boolean");
      break;
    }
    case ColumnKind::DateTime: {
      const QDateTime v = DateTimeText::readSql(s);
      if (v.isValid()) return QVariant(v);
      what = QStringLiteral("date and time");
      break;
    }
    case ColumnKind::Text:
      break;
  }
  throw AppError(QStringLiteral("'") + text + QStringLiteral("' is not a valid ") + what +
                     QStringLiteral(" value for field '") + column +
                     QStringLiteral("' of table '") + table + QStringLiteral("'"),
                 QStringLiteral("EDatabaseError"));
}
}  // namespace ColumnValue
