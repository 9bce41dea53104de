/*
 * Builds a toolbar icon from the same index in three image lists, adding each look only where that
 * list has a picture.
 */
#include "gui/widgets/StateImages.h"

QIcon StateImages::toolIcon(int index) const {
  QIcon icon;
  if (const QPixmap p = ToolBarStandard.pixmap(index); !p.isNull())
    icon.addPixmap(p, QIcon::Normal);
  if (const QPixmap p = ToolbarHot.pixmap(index); !p.isNull()) icon.addPixmap(p, QIcon::Active);
  if (const QPixmap p = ToolBarDisabled.pixmap(index); !p.isNull())
    icon.addPixmap(p, QIcon::Disabled);
  return icon;
}
