/*
 * Keeps the board window's geometry and the staff list's column widths in per-user settings under
 * two keys. restore reads both back and falls back to a centred first placement; save writes both.
 */
#include "gui/main/BoardLayout.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include "core/data/UserSettings.h"
#include "gui/widgets/StaffListView.h"

namespace {
const QString kGeometryKey = QStringLiteral("Board/Geometry");
const QString kWidthsKey = QStringLiteral("Board/ColumnWidths");
// What the window manager adds around the client area, at most.
const QSize kFrame(16, 48);
}  // namespace

namespace BoardLayout {
QRect FirstPlacement(const QSize& wanted, const QRect& available) {
  // Shrinks the wanted size only when it does not fit, keeping at least 1×1. On a 1920×1040 free
  // area, 1200×900 stays 1200×900, while 2000×1200 becomes 1904×992.
  const QSize size = wanted.boundedTo(available.size() - kFrame).expandedTo(QSize(1, 1));
  QRect placed(QPoint(0, 0), size);
  placed.moveCenter(available.center());
  return placed;
}

void restore(QMainWindow& board, StaffListView& list) {
  QSettings settings = UserSettings();
  const QByteArray geometry = settings.value(kGeometryKey).toByteArray();
  // Places afresh when nothing is stored or Qt rejects the stored bytes; with no screen at all the
  // window keeps its current geometry.
  if (geometry.isEmpty() || !board.restoreGeometry(geometry)) {
    const QScreen* screen = board.screen() ? board.screen() : QGuiApplication::primaryScreen();
    if (screen) board.setGeometry(FirstPlacement(board.size(), screen->availableGeometry()));
  }
  QList<int> widths;
  for (const QString& w : settings.value(kWidthsKey).toString().split(QLatin1Char(',')))
    widths << w.toInt();
  // Text that is not a number counts as zero, and a list whose length differs from the view's
  // column count is ignored whole.
  if (widths.size() == StaffListView::kColumns) list.setColumnWidths(widths);
}

void save(const QMainWindow& board, const StaffListView& list) {
  QStringList widths;
  for (int w : list.columnWidths()) widths << QString::number(w);
  QSettings settings = UserSettings();
  settings.setValue(kGeometryKey, board.saveGeometry());
  settings.setValue(kWidthsKey, widths.join(QLatin1Char(',')));
}
}  // namespace BoardLayout
