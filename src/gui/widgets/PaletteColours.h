#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// Colours that Qt's palette has no role for, made from the palette so that a dark or
// high-contrast theme keeps them readable.
namespace PaletteColours {
// A red for warning text (overdue), readable on `background`.
QColor warning(const QColor& background);
// A green for good news (available), readable on `background`.
QColor good(const QColor& background);
// A strong orange-brown for notices, readable on `background`.
QColor notice(const QColor& background);
// Thin lines between cells: the text colour faded far toward the base.
QColor gridLine(const QPalette& palette);
// `a` moved toward `b` by the fraction `towardB`.
QColor mix(const QColor& a, const QColor& b, double towardB);
// Whether the colour is dark enough that light text reads on it.
bool isDark(const QColor& background);
// Gives the widget's text the colour `pick` makes for its background, in bold if asked.
void colourText(QWidget& widget, QColor (*pick)(const QColor& background), bool bold = false);
}  // namespace PaletteColours
