#include "gui/widgets/BoardDelegate.h"

#include <QAbstractItemView>
#include <QPainter>

#include "core/board/BoardModel.h"
#include "gui/widgets/StateImages.h"

namespace {
// A ring with a slash: the line's owner asks not to be contacted. Unlike the filled
// pictures of the states, it reads as a sign on top of the status.
QIcon unavailableMarker() {
  QIcon icon;
  for (int size : {16, 32}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    p.setPen(QPen(QColor(190, 30, 30), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(3, 3, 10, 10));
    p.drawLine(QPointF(4.8, 11.2), QPointF(11.2, 4.8));
    icon.addPixmap(pixmap);
  }
  return icon;
}

// Qt's palette has no warning role: a red that reads on the palette's base, light or dark.
QColor warningColour(const QPalette& palette) {
  return palette.color(QPalette::Base).lightness() < 128 ? QColor(255, 120, 110)
                                                         : QColor(185, 28, 28);
}
}  // namespace

BoardDelegate::BoardDelegate(const StateImages& images, QObject* parent)
    : QStyledItemDelegate(parent), m_images(images), m_unavailable(unavailableMarker()) {}

void BoardDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  QIcon icon;
  switch (index.column()) {
    case BoardModel::Name:
      icon = m_images.StatesIconListSmall.icon(index.data(BoardModel::IconIndexRole).toInt());
      break;
    case BoardModel::Status:
      if (index.data(BoardModel::UnavailableRole).toBool()) icon = m_unavailable;
      break;
    case BoardModel::Back:
      if (index.data(BoardModel::OverdueRole).toBool()) {
        option->font.setBold(true);
        option->fontMetrics = QFontMetrics(option->font);
        option->palette.setColor(QPalette::Text, warningColour(option->palette));
      }
      break;
  }
  if (!icon.isNull()) {
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->icon = icon;
    option->decorationSize = icon.actualSize(option->decorationSize);
  }
}

QStyleOptionViewItem BoardDelegate::paintedOption(const QModelIndex& index,
                                                  const QWidget* view) const {
  QStyleOptionViewItem option;
  option.initFrom(view);
  option.decorationSize = QSize(16, 16);
  if (const auto* itemView = qobject_cast<const QAbstractItemView*>(view))
    option.decorationSize = itemView->iconSize();
  initStyleOption(&option, index);
  return option;
}

void BoardDelegate::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const {
  QStyledItemDelegate::paint(p, o, i);
  p->save();
  p->setPen(QColor(216, 216, 216));
  p->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
  p->drawLine(o.rect.topRight(), o.rect.bottomRight());
  p->restore();
}
