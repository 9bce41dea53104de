/*
 * A tree item for one staff line that keeps the away flag, note, times and sort key, and answers
 * the view's data requests itself. show and showState fill the stored columns through shared
 * helpers and call keep. The Back text, overdue colour and font, unavailable marker and HTML
 * tooltip are then worked out from what keep stored, each time the view asks.
 */
#include "gui/main/BoardLine.h"

#include <QFont>
#include <QPalette>
#include <QTreeWidget>

#include "core/board/BackTime.h"
#include "core/board/StateCatalogue.h"
#include "core/platform/Clock.h"
#include "core/platform/DateTimeText.h"
#include "gui/widgets/StaffLineItem.h"

namespace {
// Qt's palette has no warning role: a red that reads on the palette's base, light or dark.
QColor warningColour(const QPalette& palette) {
  // A base with lightness under 128 counts as dark and gets the lighter red; any other base gets
  // the deeper one.
  return palette.color(QPalette::Base).lightness() < 128 ? QColor(255, 120, 110)
                                                         : QColor(185, 28, 28);
}

// Escapes first, then turns CRLF into one break before lone LF; the other order would leave a
// stray carriage return before each break.
QString escaped(const QString& text) {
  QString s = text.toHtmlEscaped();
  s.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
  s.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  return s;
}
}  // namespace

BoardLine::BoardLine(QTreeWidget* list, const BoardLineContext& context)
    : QTreeWidgetItem(list), m_context(context) {
  // An item tells a change of itself only for the columns it stores: the worked-out Back
  // column is stored empty, so a change of the line reaches it in the same step.
  setData(kBackColumn, Qt::DisplayRole, QString());
}

void BoardLine::show(const StaffLine& line, const StateCatalogue& states, const StateImages& images,
                     int listingPos) {
  const StateText state = states.text(line.status);
  keep(state, line.note, line.times, listingPos);
  fillStaffLine(this, line, state, images);
}

void BoardLine::showState(const StateText& state, const QString& note, const LineTimes& times,
                          const StateImages& images) {
  // Reuses the listing place from the existing key, since a status change does not carry one.
  keep(state, note, times, m_key.listingPos);
  showLineState(this, state, note, images);
  emitDataChanged();  // the worked-out columns follow
}

void BoardLine::keep(const StateText& state, const QString& note, const LineTimes& times,
                     int listingPos) {
  m_times = times;
  m_away = state.away;
  m_note = note;
  m_key = KeyOf(listingPos, state, times);
}

QVariant BoardLine::data(int column, int role) const {
  // The tooltip is rebuilt for every column each time the view asks.
  if (role == Qt::ToolTipRole) return toolTip();
  // The marker shows only in the status column, and only while the person is not available.
  if (column == kStatusColumn && role == Qt::DecorationRole)
    return m_times.available ? QVariant() : QVariant(m_context.unavailable);
  if (column != kBackColumn) return QTreeWidgetItem::data(column, role);
  switch (role) {
    case Qt::DisplayRole:
      // Nothing is cached: each request compares the kept times with the clock, so the text moves
      // on as time passes.
      return DescribeBack(m_away, m_times, Clock::now()).text;
    case Qt::ForegroundRole:
      if (treeWidget() && IsOverdue(m_away, m_times, Clock::now()))
        return warningColour(treeWidget()->palette());
      return {};
    case Qt::FontRole:
      if (IsOverdue(m_away, m_times, Clock::now())) {
        // Bold is built from the tree's own font when the line is in a tree, else from the default
        // font.
        QFont bold = treeWidget() ? treeWidget()->font() : QFont();
        bold.setBold(true);
        return bold;
      }
      return {};
    default:
      return QTreeWidgetItem::data(column, role);
  }
}

bool BoardLine::operator<(const QTreeWidgetItem& other) const {
  // The view sorts only its own lines, always "ascending" in the board's own order.
  return Before(m_key, static_cast<const BoardLine&>(other).m_key, m_context.order);
}

QString BoardLine::toolTip() const {
  QString tip = QStringLiteral("<qt><b>") + escaped(text(StaffColumn::Name)) +
                QStringLiteral("</b><br>") + escaped(text(kStatusColumn));
  if (!m_times.available)
    tip += QStringLiteral(
        "<br><i>Not available for contact: please leave a message rather than "
        "call, unless it is urgent.</i>");
  // The due-back line appears only when DueBackOf gives a time; the overdue wording is added only
  // when DescribeBack marks it overdue.
  if (const auto due = DueBackOf(m_away, m_times)) {
    tip += QStringLiteral("<br>Due back: ") + escaped(DateTimeText::toDisplay(*due));
    const BackText back = DescribeBack(m_away, m_times, Clock::now());
    if (back.overdue) tip += QStringLiteral(" (") + back.text + QStringLiteral(")");
  }
  if (!m_note.isEmpty()) tip += QStringLiteral("<br>Note: ") + escaped(m_note);
  const QString phone = text(StaffColumn::Phone);
  const QString mobile = text(StaffColumn::Mobile);
  // Phone and mobile lines appear only when the columns hold text.
  if (!phone.isEmpty()) tip += QStringLiteral("<br>Phone/Ext: ") + escaped(phone);
  if (!mobile.isEmpty()) tip += QStringLiteral("<br>Mobile: ") + escaped(mobile);
  return tip + QStringLiteral("</qt>");
}
