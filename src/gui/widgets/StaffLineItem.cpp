/*
 * Fills the staff lines of a QTreeWidgetItem list. The user id and the state's image index go in
 * data roles of column 0, and the visible columns get the name, state text, note and phone
 * numbers. lineUserId reads the id back, giving 0 where the role holds none.
 */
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
  item->setText(StaffColumn::Status, state.text);
  item->setText(StaffColumn::Note, NoteOnOneLine(note));
}

void fillStaffLine(QTreeWidgetItem* item, const StaffLine& line, const StateText& state,
                   const StateImages& images) {
  item->setData(StaffColumn::Name, kUserIdRole, line.userId);
  // Shown last name first, as "Ter, Tess".
  item->setText(StaffColumn::Name, line.lastName + QStringLiteral(", ") + line.firstName);
  showLineState(item, state, line.note, images);
  item->setText(StaffColumn::Phone, line.phone);
  item->setText(StaffColumn::Mobile, line.mobile);
}

int lineUserId(const QTreeWidgetItem* item) {
  return item->data(0, kUserIdRole).toInt();
}
