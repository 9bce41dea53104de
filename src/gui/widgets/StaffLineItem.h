#pragma once

#include <Qt>

class QString;
class QTreeWidgetItem;
class StateCatalogue;
struct StaffLine;
struct StateImages;
struct StateText;

// Roles of a line's first column.
constexpr int kUserIdRole = Qt::UserRole;
constexpr int kImageIndexRole = Qt::UserRole + 1;

// Fills a staff line from its row: name, state picture and text, note on one line, phone
// numbers. The board, its journal pass and the search results all fill lines this way.
void fillStaffLine(QTreeWidgetItem* item, const StaffLine& line, const StateCatalogue& states,
                   const StateImages& images);
// Only the state and the note, as the journal tells them.
void showLineState(QTreeWidgetItem* item, const StateText& state, const QString& note,
                   const StateImages& images);
int lineUserId(const QTreeWidgetItem* item);
