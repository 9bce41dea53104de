/*
 * Renders numbered SVG resources into square pixmaps of one size, optionally greyed or set on a
 * highlight, and keeps a QIcon made from each. Lookups outside the list give empty values.
 */
#include "gui/widgets/ImageList.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {
QPixmap render(int index, int size, ImageList::Look look) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  // The number is zero-padded to two digits, so index 3 loads state03.svg.
  QSvgRenderer svg(QStringLiteral(":/icons/state%1.svg").arg(index, 2, 10, QLatin1Char('0')));
  // A missing resource still yields a transparent square, so every index keeps its place in the
  // list.
  if (!svg.isValid()) return pm;
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  svg.render(&p, QRectF(0, 0, size, size));
  p.end();
  if (look == ImageList::Look::Disabled) {
    QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QRgb c = img.pixel(x, y);
        // Grey is moved halfway to white (black becomes 127) and alpha is halved.
        const int g = (qGray(c) + 255) / 2;
        img.setPixel(x, y, qRgba(g, g, g, qAlpha(c) / 2));
      }
    return QPixmap::fromImage(img);
  }
  if (look == ImageList::Look::Hot) {
    // Hot pictures carry a soft highlight behind the symbol.
    QPixmap hot(size, size);
    hot.fill(Qt::transparent);
    QPainter h(&hot);
    h.setRenderHint(QPainter::Antialiasing);
    h.setPen(Qt::NoPen);
    h.setBrush(QColor(255, 236, 160, 110));
    h.drawEllipse(QRectF(0, 0, size, size));
    h.drawPixmap(0, 0, pm);
    return hot;
  }
  return pm;
}
}  // namespace

ImageList::ImageList(int size, int count, Look look) : size_(size, size) {
  images_.reserve(count);
  // The pictures are numbered 0 to count−1.
  for (int i = 0; i < count; ++i) images_ << render(i, size, look);
  for (const QPixmap& p : images_) icons_ << QIcon(p);
}

ImageList::ImageList(int size, std::initializer_list<int> pictures) : size_(size, size) {
  // Slot i holds the i-th picture given, always in the standard look.
  for (int picture : pictures) images_ << render(picture, size, Look::Standard);
  for (const QPixmap& p : images_) icons_ << QIcon(p);
}

QPixmap ImageList::pixmap(int index) const {
  if (index < 0 || index >= images_.size()) return QPixmap();
  return images_[index];
}

QIcon ImageList::icon(int index) const {
  if (index < 0 || index >= icons_.size()) return QIcon();
  return icons_[index];
}
