#pragma once

#include <QString>

// Text going into SQL text: single quotes doubled, which is complete for SQLite literals.
QString QuoteText(const QString& text);
// Double quotes an identifier for SQL text.
QString quoteIdentifier(const QString& name);
