#include "core/sql/SqlText.h"

QString QuoteText(const QString& text) {
  QString s = text;
  // The engine stops reading statement text at a NUL.
  s.remove(QChar(0));
  s.replace(QLatin1Char('\''), QStringLiteral("''"));
  return s;
}

QString quoteIdentifier(const QString& name) {
  QString s = name;
  s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + s + QLatin1Char('"');
}
