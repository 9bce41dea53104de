#pragma once

#include <QIcon>

#include "gui/widgets/ImageList.h"

// The main window's state image lists; the same index selects a state's picture in each.
struct StateImages {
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
