#include "gui/wall/WallLayout.h"

#include <algorithm>

namespace {
// At 1280x720, in pixels.
constexpr double kMargin = 20;
constexpr double kHeader = 96;
constexpr double kFooter = 52;
constexpr double kRow = 46;
constexpr double kGap = 24;
// Narrower columns would cut the names and times a room away cannot read anyway.
constexpr double kMinColumn = 560;
}  // namespace

WallLayout WallLayout::forScreen(QSize size, int lines) {
  WallLayout l;
  l.scale = std::max(0.5, std::min(size.width() / 1280.0, size.height() / 720.0));
  const int margin = l.px(kMargin);
  const int width = size.width() - 2 * margin;
  l.header = QRect(margin, 0, width, l.px(kHeader));
  l.footer = QRect(margin, size.height() - l.px(kFooter), width, l.px(kFooter));
  l.body = QRect(margin, l.header.bottom() + 1, width, l.footer.top() - l.header.bottom() - 1);
  l.rowHeight = l.px(kRow);
  l.columns = std::max(1, static_cast<int>((width + l.px(kGap)) / (l.px(kMinColumn) + l.px(kGap))));
  l.rowsPerColumn = std::max(1, l.body.height() / l.rowHeight);
  // As many columns as the lines fill: a short list takes the whole width, so its states and
  // times are not squeezed beside an empty column.
  l.columns = std::clamp((lines + l.rowsPerColumn - 1) / l.rowsPerColumn, 1, l.columns);
  l.pages = std::max(1, (lines + l.perPage() - 1) / l.perPage());
  return l;
}

QRect WallLayout::cell(int slot) const {
  const int gap = px(kGap);
  const int width = (body.width() - (columns - 1) * gap) / columns;
  const int column = slot / rowsPerColumn;
  const int row = slot % rowsPerColumn;
  return QRect(body.left() + column * (width + gap), body.top() + row * rowHeight, width,
               rowHeight - px(6));
}
