#pragma once

#include <QString>

// Text as the shared file keeps it: every line break a CR LF, whatever an editor gave.
QString ToStoredLineEnds(const QString& text);
// Text for an editor: every line break a LF.
QString ToEditorLineEnds(const QString& text);
// A value as a line of the board shows it: one longer than anyone writes by hand (a tool
// wrote it) is cut, with an ellipsis, so that it cannot fill a client's memory.
inline constexpr int kShownChars = 4000;
QString ShownValue(const QString& value);
