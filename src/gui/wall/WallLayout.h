#pragma once

#include <QRect>
#include <QSize>

// Where a wall screen puts things. Everything is drawn for a 1280x720 screen and scaled
// with the screen, so a 4K wall shows the same board in larger type. The lines flow down
// as many columns as the width takes at a readable size; what does not fit goes on
// further pages.
struct WallLayout {
  static WallLayout forScreen(QSize size, int lines);

  double scale = 1.0;
  QRect header, body, footer;
  int columns = 1;
  int rowsPerColumn = 1;
  int pages = 1;
  int rowHeight = 0;

  int perPage() const { return columns * rowsPerColumn; }
  // The rectangle of the `slot`-th line of a page, down the first column first.
  QRect cell(int slot) const;
  // A length given for the 1280x720 screen.
  int px(double length) const { return qRound(length * scale); }
};
