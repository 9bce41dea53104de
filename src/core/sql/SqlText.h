#pragma once

#include <QString>

// Text going into SQL text: single quotes doubled, which is complete for SQLite literals,
// and NUL characters dropped, as the engine would end the statement there.
QString QuoteText(const QString& text);
// Double quotes an identifier for SQL text.
QString quoteIdentifier(const QString& name);
