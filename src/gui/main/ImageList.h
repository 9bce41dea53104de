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

// The main window's state image lists; the same index selects a state's picture in each.
struct StateImageLists {
  ImageList StatesIconListSmall{16, 12};
  ImageList ToolBarStandard{24, 15};
  ImageList ToolbarHot{24, 16, ImageList::Look::Hot};
  ImageList ToolBarDisabled{24, 16, ImageList::Look::Disabled};
  ImageList Images32Hot{32, 15, ImageList::Look::Hot};
  // The main menu's pictures: 5 is the group picture of "Group Membership".
  ImageList MenuImagesSmall{16, {10, 11, 14, 0, 15, 13}};
  // A toolbar button's icon: standard, hot under the mouse, and disabled looks.
  QIcon toolIcon(int index) const;
};
