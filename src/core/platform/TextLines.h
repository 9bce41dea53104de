#pragma once

#include <QString>

// Text as the shared file keeps it: every line break a CR LF, whatever an editor gave.
QString ToStoredLineEnds(const QString& text);
// Text for an editor: every line break a LF.
QString ToEditorLineEnds(const QString& text);
