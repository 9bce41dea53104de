#include "gui/widgets/StaffLineItem.h"

#include <QTreeWidgetItem>

#include "core/board/StaffQueries.h"
#include "core/board/StateCatalogue.h"
#include "core/board/StatusJournal.h"
#include "gui/widgets/StateImages.h"

void showLineState(QTreeWidgetItem* item, const StateText& state, const QString& note,
                   const StateImages& images) {
  item->setData(0, kImageIndexRole, state.imageIndex);
  item->setIcon(0, images.StatesIconListSmall.icon(state.imageIndex));
  item->setText(1, state.text);
  item->setText(2, NoteOnOneLine(note));
}

void fillStaffLine(QTreeWidgetItem* item, const StaffLine& line, const StateCatalogue& states,
                   const StateImages& images) {
  item->setData(0, kUserIdRole, line.userId);
  item->setText(0, line.lastName + QStringLiteral(", ") + line.firstName);
  showLineState(item, states.text(line.status), line.note, images);
  item->setText(3, line.phone);
  item->setText(4, line.mobile);
}

int lineUserId(const QTreeWidgetItem* item) {
  return item->data(0, kUserIdRole).toInt();
}
