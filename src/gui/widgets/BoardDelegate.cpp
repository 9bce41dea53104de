/*
 * Paints board cells from the model's roles. initStyleOption picks each column's extras: the state
 * picture beside the name, the unavailable ring beside the status, and bold warning text for an
 * overdue Back time. paint then draws the item background, the picture, the watched bell, the
 * elided text and the focus frame, followed by the grid. paintedOption gives the same option
 * outside painting. Laid-out text is cached by text, width and boldness, and the cache is dropped
 * when the font, bold aside, changes.
 */
#include "gui/widgets/BoardDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include "core/board/BoardModel.h"
#include "gui/widgets/PaletteColours.h"
#include "gui/widgets/StateImages.h"

namespace {
// A marker drawn on a 16-unit square, at the sizes a line may show it.
template <class Draw>
QIcon markerIcon(Draw draw) {
  // Holds a 16 and a 32 pixel version so that QIcon can choose the closer one for the size asked.
  QIcon icon;
  for (int size : {16, 32}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The draw functions work in 16-unit coordinates; at 32 pixels the scale is 2, so the ring's
    // 3..13 box covers 6..26 pixels.
    p.scale(size / 16.0, size / 16.0);
    draw(p);
    icon.addPixmap(pixmap);
  }
  return icon;
}

// A ring with a slash: the line's owner asks not to be contacted. Unlike the filled
// pictures of the states, it reads as a sign on top of the status.
QIcon unavailableMarker() {
  return markerIcon([](QPainter& p) {
    p.setPen(QPen(QColor(190, 30, 30), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(3, 3, 10, 10));
    // The slash ends lie on the ring at 45 degrees: centre 8, radius 5, and 5·cos45 ≈ 3.2, so the
    // ends sit at 8 ± 3.2.
    p.drawLine(QPointF(4.8, 11.2), QPointF(11.2, 4.8));
  });
}

// A small bell: the user is told when the line's owner is back.
QIcon watchedMarker() {
  return markerIcon([](QPainter& p) {
    QPainterPath bell;
    bell.moveTo(2.5, 12);
    bell.cubicTo(4, 10.5, 4, 9, 4, 7);
    bell.cubicTo(4, 4.4, 5.8, 2.6, 8, 2.6);
    bell.cubicTo(10.2, 2.6, 12, 4.4, 12, 7);
    bell.cubicTo(12, 9, 12, 10.5, 13.5, 12);
    bell.closeSubpath();
    const QColor blue(32, 96, 190);
    p.setPen(QPen(blue.darker(130), 0.8));
    p.setBrush(blue);
    p.drawPath(bell);
    p.drawEllipse(QPointF(8, 13.4), 1.5, 1.5);
  });
}

}  // namespace

// Both markers are drawn once here and reused on every paint. m_images is kept by reference, so
// the StateImages must outlive the delegate.
BoardDelegate::BoardDelegate(const StateImages& images, QObject* parent)
    : QStyledItemDelegate(parent),
      m_images(images),
      m_unavailable(unavailableMarker()),
      m_watched(watchedMarker()) {}

void BoardDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  // The base class fills in text, font, palette and alignment from the model; the switch below
  // only adds to them.
  QStyledItemDelegate::initStyleOption(option, index);
  QIcon icon;
  switch (index.column()) {
    case BoardModel::Name:
      // An IconIndexRole outside the small list gives an empty icon, so the cell shows no picture.
      icon = m_images.StatesIconListSmall.icon(index.data(BoardModel::IconIndexRole).toInt());
      break;
    case BoardModel::Status:
      if (index.data(BoardModel::UnavailableRole).toBool()) icon = m_unavailable;
      break;
    case BoardModel::Back:
      if (index.data(BoardModel::OverdueRole).toBool()) {
        option->font.setBold(true);
        // The metrics are remade after the bold change so that measuring matches the painted font.
        option->fontMetrics = QFontMetrics(option->font);
        option->palette.setColor(QPalette::Text,
                                 PaletteColours::warning(option->palette.color(QPalette::Base)));
      }
      break;
  }
  // An empty icon leaves whatever decoration the base class set.
  if (!icon.isNull()) {
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->icon = icon;
    // actualSize never gives more than the size asked for, so the picture is not drawn larger than
    // the view's icon size.
    option->decorationSize = icon.actualSize(option->decorationSize);
  }
}

QStyleOptionViewItem BoardDelegate::paintedOption(const QModelIndex& index,
                                                  const QWidget* view) const {
  // Built from the view alone, so the rect stays empty. The decoration size is the view's
  // iconSize, or 16 when the widget is not an item view.
  QStyleOptionViewItem option;
  option.initFrom(view);
  option.decorationSize = QSize(16, 16);
  if (const auto* itemView = qobject_cast<const QAbstractItemView*>(view))
    option.decorationSize = itemView->iconSize();
  initStyleOption(&option, index);
  return option;
}

const QStaticText& BoardDelegate::laidOut(const QString& text, const QFont& font, int width) const {
  // A new font (a setting or the screen changed) lays everything out again.
  const QFont plain = [&] {
    QFont f = font;
    f.setBold(false);
    return f;
  }();
  if (plain != m_cachedFont) {
    m_laidOut.clear();
    m_cachedFont = plain;
  }
  // Bounded: a board that keeps running sees new notes all day.
  if (m_laidOut.size() > 8192) m_laidOut.clear();
  const TextKey key{text, width, font.bold()};
  auto found = m_laidOut.find(key);
  if (found == m_laidOut.end()) {
    // Text is elided before layout, and width is in the key, so a resized column creates fresh
    // entries.
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
    QStaticText laid(shown);
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    laid.prepare(QTransform(), font);
    found = m_laidOut.insert(key, laid);
  }
  // The reference stays valid only until the next call, which may insert or clear; paint uses it
  // at once.
  return *found;
}

void BoardDelegate::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const {
  // A copy, because initStyleOption must add to the option the view passed in.
  QStyleOptionViewItem opt = o;
  initStyleOption(&opt, i);
  const QWidget* widget = opt.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, p, widget);

  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
  if (opt.features & QStyleOptionViewItem::HasDecoration) {
    const QSize size = opt.decorationSize;
    const QRect iconRect(
        QPoint(textRect.left(), opt.rect.top() + (opt.rect.height() - size.height()) / 2), size);
    opt.icon.paint(p, iconRect, Qt::AlignCenter,
                   opt.state & QStyle::State_Enabled ? QIcon::Normal : QIcon::Disabled);
    // With a margin of 3 and a 16-pixel icon, the icon spans x 3..18 and the text starts at 25.
    textRect.setLeft(iconRect.right() + 1 + 2 * margin);
  }
  if (i.column() == BoardModel::Name && i.data(BoardModel::WatchedRole).toBool()) {
    // The name gives up the right end of its cell to the marker.
    const QSize size = opt.decorationSize;
    const QRect markerRect(QPoint(opt.rect.right() - margin - size.width(),
                                  opt.rect.top() + (opt.rect.height() - size.height()) / 2),
                           size);
    m_watched.paint(p, markerRect, Qt::AlignCenter);
    // The text's right edge stops one margin short of the bell.
    textRect.setRight(markerRect.left() - 1 - margin);
  }
  // No drawing happens when the markers leave no width for text.
  if (!opt.text.isEmpty() && textRect.width() > 0) {
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Active
                                                                            : QPalette::Inactive;
    const QPalette::ColorRole role =
        opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    const QStaticText& text = laidOut(opt.text, opt.font, textRect.width());
    const QSize size = text.size().toSize();
    // alignedRect places the laid-out text inside textRect according to the cell's alignment and
    // layout direction.
    const QRect placed = QStyle::alignedRect(opt.direction, opt.displayAlignment, size, textRect);
    p->setPen(opt.palette.color(group, role));
    p->setFont(opt.font);
    p->drawStaticText(placed.topLeft(), text);
  }
  if (opt.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    // Copies only the QStyleOption base part into the focus option.
    focus.QStyleOption::operator=(opt);
    focus.rect = opt.rect;
    // This flag makes the style draw the frame even before any keyboard use.
    focus.state |= QStyle::State_KeyboardFocusChange;
    focus.backgroundColor = opt.palette.color(QPalette::Highlight);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, p, widget);
  }
  // The grid between cells.
  const QColor grid = PaletteColours::gridLine(opt.palette);
  // Only the bottom and right edges are drawn, so neighbouring cells share one line.
  p->fillRect(QRect(opt.rect.left(), opt.rect.bottom(), opt.rect.width(), 1), grid);
  p->fillRect(QRect(opt.rect.right(), opt.rect.top(), 1, opt.rect.height()), grid);
}
