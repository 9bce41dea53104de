#pragma once

#include <QHash>
#include <QIcon>
#include <QStaticText>
#include <QStyledItemDelegate>

struct StateImages;

// Paints a board line as the model gives it: the state's picture beside the name, the
// marker of someone not to be called beside the status, a bell at the end of a watched
// person's name, an overdue time bold in a red that reads on the palette, and the grid
// between cells.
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
  // The laid-out text of a cell, kept across paints: laying text out again on every
  // repaint of a long board is most of what a repaint costs.
  const QStaticText& laidOut(const QString& text, const QFont& font, int width) const;

  const StateImages& m_images;
  QIcon m_unavailable;
  QIcon m_watched;
  struct TextKey {
    QString text;
    int width;
    bool bold;
    bool operator==(const TextKey&) const = default;
  };
  friend size_t qHash(const TextKey& k, size_t seed) {
    return qHashMulti(seed, k.text, k.width, k.bold);
  }
  mutable QHash<TextKey, QStaticText> m_laidOut;
  mutable QFont m_cachedFont;
};
