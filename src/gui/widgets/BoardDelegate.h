#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

struct StateImages;

// Paints a board line as the model gives it: the state's picture beside the name, the
// marker of someone not to be called beside the status, an overdue time bold in a red that
// reads on the palette, and the grid between cells.
class BoardDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  BoardDelegate(const StateImages& images, QObject* parent);
  // Everything the cell paints: its text, picture, font and colours.
  QStyleOptionViewItem paintedOption(const QModelIndex& index, const QWidget* view) const;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  const StateImages& m_images;
  QIcon m_unavailable;
};
