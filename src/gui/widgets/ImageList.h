#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QVector>

// A fixed set of same-sized pictures addressed by index, drawn from the program's SVG
// resources. An index outside the list gives an empty picture.
class ImageList {
 public:
  enum class Look { Standard, Hot, Disabled };
  ImageList(int size, int count, Look look = Look::Standard);
  // A list drawn from the given pictures, in this order.
  ImageList(int size, std::initializer_list<int> pictures);
  int count() const { return static_cast<int>(images_.size()); }
  QSize size() const { return size_; }
  QPixmap pixmap(int index) const;
  QIcon icon(int index) const;

 private:
  QSize size_;
  QVector<QPixmap> images_;
  QVector<QIcon> icons_;  // made once: the list rebuild asks for one per row
};
