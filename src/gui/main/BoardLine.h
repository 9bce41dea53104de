#pragma once

#include <QIcon>
#include <QTreeWidgetItem>

#include "core/board/BoardOrder.h"
#include "core/board/StaffQueries.h"
#include "gui/widgets/StaffLineItem.h"

class StateCatalogue;
struct StateImages;
struct StateText;

// What every line of a board shares: the order the board shows and the marker of someone
// not available for contact.
struct BoardLineContext {
  BoardOrder order;
  QIcon unavailable;
};

// One line of the board. Its Back text, the overdue colour, the marker and the tooltip
// are worked out when the view asks, from the times the line keeps and the clock, so the
// overdue mark comes and goes as the clock passes without any write or read.
class BoardLine : public QTreeWidgetItem {
 public:
  static constexpr int kStatusColumn = StaffColumn::Status;
  static constexpr int kBackColumn = StaffColumn::Mobile + 1;

  BoardLine(QTreeWidget* list, const BoardLineContext& context);

  // The whole line from the listing; `listingPos` is its place in the listing. The view
  // repaints once after filling, for the worked-out columns.
  void show(const StaffLine& line, const StateCatalogue& states, const StateImages& images,
            int listingPos);
  // The state, the note and the times, as a status change tells them.
  void showState(const StateText& state, const QString& note, const LineTimes& times,
                 const StateImages& images);

  const LineKey& key() const { return m_key; }
  const LineTimes& times() const { return m_times; }

  QVariant data(int column, int role) const override;
  bool operator<(const QTreeWidgetItem& other) const override;

 private:
  void keep(const StateText& state, const QString& note, const LineTimes& times, int listingPos);
  QString toolTip() const;

  const BoardLineContext& m_context;
  LineTimes m_times;
  bool m_away = false;
  QString m_note;  // as stored: the column shows it on one line
  LineKey m_key;
};
