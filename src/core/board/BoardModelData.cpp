// What the board's cells say: to the views that paint them, to a screen reader and in the
// tooltips.
#include <QStringBuilder>

#include "core/board/BackWatch.h"
#include "core/board/BoardModel.h"
#include "core/platform/Clock.h"
#include "core/platform/DateTimeText.h"

namespace {
QString escaped(const QString& text) {
  QString s = text.toHtmlEscaped();
  s.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
  s.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  return s;
}
}  // namespace

QVariant BoardModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Line& line = m_lines[m_shown[index.row()]];
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case Name:
          return nameOf(line);
        case Status:
          return line.state.text;
        case Note:
          return line.note;
        case Phone:
          return line.staff.phone;
        case Mobile:
          return line.staff.mobile;
        case Back:
          return backOf(line).text;
      }
      return {};
    case Qt::ToolTipRole:
      return toolTip(line);
    case Qt::AccessibleTextRole:
      // A screen reader on the line hears it whole; the other cells read as painted.
      if (index.column() == Name) return spokenLine(line);
      return data(index, Qt::DisplayRole);
    case OverdueByRole:
      return backOf(line).by;
    case UserIdRole:
      return line.staff.userId;
    case IconIndexRole:
      return line.state.imageIndex;
    case OverdueRole:
      return backOf(line).overdue;
    case UnavailableRole:
      return !line.staff.times.available;
    case WatchedRole:
      return m_watch && m_watch->isWatched(line.staff.userId);
    case SortKeyRole:
      switch (index.column()) {
        case Name:
          return line.key.listingPos;
        case Status:
          return line.key.stateRank;
        case Back:
          return line.key.dueBack ? QVariant(*line.key.dueBack) : QVariant();
        default:
          return data(index, Qt::DisplayRole);
      }
    default:
      return {};
  }
}

QString BoardModel::spokenLine(const Line& line) const {
  QStringList parts{nameOf(line), line.state.text};
  if (!line.note.trimmed().isEmpty()) parts << line.note.simplified();
  const BackText& back = backOf(line);
  //: Read out to a screen reader: due back at a time; %1 is the time, a weekday or a date
  if (!back.due.isEmpty()) parts << tr("back %1").arg(back.due);
  if (back.overdue) parts << back.text;
  return parts.join(QStringLiteral(", "));
}

QVariant BoardModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case Name:
      //: Column title: the person's name.
      return tr("Name");
    case Status:
      //: Column title: the person's state.
      return tr("Status");
    case Note:
      //: Column title: the note the person left with their state.
      return tr("Note");
    case Phone:
      //: Column title: the office phone or extension.
      return tr("Phone/Ext");
    case Mobile:
      //: Column title: the mobile phone number.
      return tr("Mobile");
    case Back:
      //: Column title: when the person is due back.
      return tr("Back");
    default:
      return {};
  }
}

QString BoardModel::toolTip(const Line& line) const {
  QString tip = QStringLiteral("<qt><b>") + escaped(nameOf(line)) + QStringLiteral("</b><br>") +
                escaped(line.state.text);
  if (!line.staff.times.available)
    tip += QStringLiteral("<br><i>") +
           tr("Not available for contact: please leave a message rather than call, unless it "
              "is urgent.") +
           QStringLiteral("</i>");
  if (const auto due = DueBackOf(line.state.away, line.staff.times)) {
    const QString at = escaped(DateTimeText::toShortDisplay(*due));
    const BackText back = DescribeBack(line.state.away, line.staff.times, Clock::now());
    tip += QStringLiteral("<br>");
    if (back.overdue)
      //: %1 is the date and time, %2 how long ago it passed, as "overdue 25 min".
      tip += tr("Due back: %1 (%2)").arg(at, back.text);
    else
      tip += tr("Due back: %1").arg(at);
  }
  if (!line.staff.note.isEmpty())
    tip += QStringLiteral("<br>") + tr("Note: %1").arg(escaped(line.staff.note));
  if (m_watch && m_watch->isWatched(line.staff.userId))
    tip += QStringLiteral("<br><i>") + tr("Watched: you will be notified when they are back.") +
           QStringLiteral("</i>");
  if (!line.staff.phone.isEmpty())
    tip += QStringLiteral("<br>") + tr("Phone/Ext: %1").arg(escaped(line.staff.phone));
  if (!line.staff.mobile.isEmpty())
    tip += QStringLiteral("<br>") + tr("Mobile: %1").arg(escaped(line.staff.mobile));
  return tip + QStringLiteral("</qt>");
}
