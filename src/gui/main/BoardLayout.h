#pragma once

#include <QRect>

class QMainWindow;
class StaffListView;

// The board's size, place, maximised state and column widths, kept per user beside the
// database location and restored at start.
namespace BoardLayout {
// Where a window of the wanted size goes on its first start: no larger than the screen's
// free area leaves room for (frame and title included), in the middle of it.
QRect FirstPlacement(const QSize& wanted, const QRect& available);
void restore(QMainWindow& board, StaffListView& list);
void save(const QMainWindow& board, const StaffListView& list);
}  // namespace BoardLayout
