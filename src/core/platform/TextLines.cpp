/*
 * Converts line breaks between stored CR LF and editor LF, and cuts long values for display.
 */
#include "core/platform/TextLines.h"

QString ToStoredLineEnds(const QString& text) {
  QString s = ToEditorLineEnds(text);
  s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return s;
}

QString ToEditorLineEnds(const QString& text) {
  QString s = text;
  // CR LF goes first, so a pair gives one LF, not two.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

QString ShownValue(const QString& value) {
  if (value.size() <= kShownChars) return value;
  return value.left(kShownChars) + QChar(0x2026);
}
