#pragma once

#include <Qt>

class QString;
class QTreeWidgetItem;
struct StaffLine;
struct StateImages;
struct StateText;

// The columns every staff line fills.
namespace StaffColumn {
constexpr int Name = 0;
constexpr int Status = 1;
constexpr int Note = 2;
constexpr int Phone = 3;
constexpr int Mobile = 4;
}  // namespace StaffColumn

// Roles of a line's first column.
constexpr int kUserIdRole = Qt::UserRole;
constexpr int kImageIndexRole = Qt::UserRole + 1;

// Fills a staff line from its row: name, state picture and text, note on one line, phone
// numbers. The board, its journal pass and the search results all fill lines this way.
void fillStaffLine(QTreeWidgetItem* item, const StaffLine& line, const StateText& state,
                   const StateImages& images);
// Only the state and the note, as the journal tells them.
void showLineState(QTreeWidgetItem* item, const StateText& state, const QString& note,
                   const StateImages& images);
int lineUserId(const QTreeWidgetItem* item);
