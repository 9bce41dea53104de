/*
 * Picks text and line colours from a widget's background or palette. A background with lightness
 * under 128 counts as dark and gets the light variant of each colour; any other background gets
 * the dark variant. colourText applies a chosen picker to the WindowText role, and gridLine blends
 * Base toward Text.
 */
#include "gui/widgets/PaletteColours.h"

#include <QWidget>

namespace PaletteColours {
QColor mix(const QColor& a, const QColor& b, double towardB) {
  // Each channel moves linearly and rounds half up, e.g. 0 toward 255 at 0.16 is 40.8 + 0.5, so
  // 41; alpha is not carried over, so the result is opaque.
  auto channel = [towardB](int x, int y) { return static_cast<int>(x + (y - x) * towardB + 0.5); };
  return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                channel(a.blue(), b.blue()));
}

bool isDark(const QColor& background) {
  return background.lightness() < 128;
}

QColor warning(const QColor& background) {
  return isDark(background) ? QColor(255, 128, 118) : QColor(185, 28, 28);
}

QColor good(const QColor& background) {
  return isDark(background) ? QColor(120, 220, 120) : QColor(0, 128, 0);
}

QColor notice(const QColor& background) {
  return isDark(background) ? QColor(255, 178, 102) : QColor(160, 64, 0);
}

void colourText(QWidget& widget, QColor (*pick)(const QColor& background), bool bold) {
  QPalette colours = widget.palette();
  colours.setColor(QPalette::WindowText, pick(colours.color(QPalette::Window)));
  widget.setPalette(colours);
  if (!bold) return;
  QFont font = widget.font();
  font.setBold(true);
  widget.setFont(font);
}

QColor gridLine(const QPalette& palette) {
  return mix(palette.color(QPalette::Base), palette.color(QPalette::Text), 0.16);
}
}  // namespace PaletteColours
