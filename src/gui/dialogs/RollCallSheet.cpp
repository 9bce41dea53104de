#include "gui/dialogs/RollCallSheet.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

#include "core/platform/DateTimeText.h"

namespace {
// A page: the group's people from `first`, `count` of them.
struct SheetPage {
  int group = -1;  // -1: the page that says nobody is listed
  int first = 0;
  int count = 0;
};

// Lays the text out in lines of `width`: broken at words, and inside a word only when the
// word is longer than a line, so nothing is cut. Answers the height it takes.
qreal layOut(QTextLayout& layout, qreal width) {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  qreal height = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, height));
    height += line.height();
  }
  layout.endLayout();
  return height;
}

QFont font(const QPaintDevice& device, qreal points, bool bold = false) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPointSizeF(points);
  f.setBold(bold);
  // Points on this device, not the screen's.
  return QFont(f, &device);
}
}  // namespace

int RollCallSheet::paint(QPagedPaintDevice& device) const {
  QPainter p;
  if (!p.begin(&device)) return 0;
  const QRectF area(0, 0, device.width(), device.height());
  const qreal mm = device.logicalDpiY() / 25.4;

  const QFont titleFont = font(device, 20, true);
  const QFont groupFont = font(device, 15, true);
  const QFont textFont = font(device, 11);
  const QFont boldFont = font(device, 11, true);
  const QFont headFont = font(device, 10, true);
  const QFont smallFont = font(device, 9);
  const QFontMetricsF title(titleFont, &device), group(groupFont, &device), text(textFont, &device),
      bold(boldFont, &device), head(headFont, &device), small(smallFont, &device);

  const qreal rowHeight = text.height() * 2.0;  // room to tick by hand
  const qreal staleHeight = outOfDateSince.isEmpty() ? 0 : text.height() * 2.2;
  const qreal top = title.height() * 1.6 + staleHeight + group.height() * 1.6 + rowHeight;
  const qreal foot = small.height() * 2.5;
  const qreal room = area.height() - top - foot;

  const QString takenAt = DateTimeText::toDisplay(list.taken);
  //: %1 is when the roll call was taken
  const QString taken = tr("Taken %1").arg(takenAt);
  const qreal boxSide = 5 * mm;
  const qreal gap = 3 * mm;
  //: Column title over the boxes ticked for the people present
  const QString here = tr("Here");
  //: Column title
  const QString nameTitle = tr("Name");
  //: Column title: the person's present state (in, out, on holiday, ...)
  const QString stateTitle = tr("State");
  //: Column title: when the state was set
  const QString sinceTitle = tr("Since");
  //: Column title: mobile phone number
  const QString mobileTitle = tr("Mobile");
  //: Column title: desk phone number
  const QString phoneTitle = tr("Phone");
  const auto sinceText = [](const RollCallPerson& person) {
    //: The time the state was set is not known
    return !person.since.isValid() ? tr("?")
           : person.olderThanToday ? DateTimeText::toShortDisplay(person.since)
                                   : person.since.time().toString(DateTimeText::shortTimeFormat());
  };

  // The numbers to call and the times take the width of their longest entry and are never
  // cut; the names and states share what is left, and wrap within it.
  const qreal tickColumn = std::max(boxSide + 6 * mm, head.horizontalAdvance(here) + 4 * mm);
  qreal sinceWidth = head.horizontalAdvance(sinceTitle);
  qreal mobileWidth = head.horizontalAdvance(mobileTitle);
  qreal phoneWidth = head.horizontalAdvance(phoneTitle);
  qreal nameWidth = head.horizontalAdvance(nameTitle);
  qreal stateWidth = head.horizontalAdvance(stateTitle);
  for (const RollCallGroup& g : list.groups)
    for (const RollCallPerson& person : g.people) {
      sinceWidth = std::max(
          sinceWidth, (person.olderThanToday ? bold : text).horizontalAdvance(sinceText(person)));
      mobileWidth = std::max(mobileWidth, text.horizontalAdvance(person.mobile));
      phoneWidth = std::max(phoneWidth, text.horizontalAdvance(person.phone));
      nameWidth = std::max(nameWidth, text.horizontalAdvance(person.name));
      stateWidth = std::max(stateWidth, text.horizontalAdvance(person.state));
    }
  sinceWidth += gap;
  mobileWidth += gap;
  phoneWidth += gap;
  nameWidth += gap;
  stateWidth += gap;
  const qreal left = std::max(area.width() - tickColumn - sinceWidth - mobileWidth - phoneWidth,
                              area.width() * 0.25);
  // A state's name is short and chosen once for the office: it keeps its width up to half
  // the room; the person's name takes the rest and wraps when it is longer.
  stateWidth = std::min(stateWidth, left / 2);
  nameWidth = left - stateWidth;
  const qreal nameColumn = tickColumn;
  const qreal stateColumn = nameColumn + nameWidth;
  const qreal sinceColumn = stateColumn + stateWidth;
  const qreal mobileColumn = sinceColumn + sinceWidth;
  const qreal phoneColumn = mobileColumn + mobileWidth;
  // A long name or state takes more lines: its row grows rather than cutting it. Laid out
  // once, for the pages and for painting them.
  std::vector<std::vector<qreal>> heights(list.groups.size());
  for (std::size_t g = 0; g < list.groups.size(); ++g)
    for (const RollCallPerson& person : list.groups[g].people) {
      qreal h = rowHeight;
      for (const auto& [s, width] :
           {std::pair{person.name, nameWidth}, {person.state, stateWidth}}) {
        QTextLayout layout(s, textFont, &device);
        h = std::max(h, layOut(layout, width - gap) + text.height());
      }
      heights[g].push_back(h);
    }

  std::vector<SheetPage> pages;
  for (int g = 0; g < static_cast<int>(list.groups.size()); ++g) {
    const int n = static_cast<int>(list.groups[g].people.size());
    int first = 0;
    while (first < n) {
      int count = 0;
      qreal used = 0;
      while (first + count < n) {
        const qreal h = heights[g][first + count];
        if (count > 0 && used + h > room) break;
        used += h;
        ++count;
      }
      pages.push_back({g, first, count});
      first += count;
    }
  }
  if (pages.empty()) pages.push_back({});

  const QPen thin(Qt::black, 0.25 * mm);
  const QPen thick(Qt::black, 0.5 * mm);

  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) device.newPage();
    const SheetPage& page = pages[i];
    p.setPen(Qt::black);
    qreal y = 0;
    p.setFont(titleFont);
    p.drawText(QRectF(0, y, area.width(), title.height()), Qt::AlignLeft | Qt::AlignVCenter,
               tr("Roll call"));
    p.setFont(textFont);
    p.drawText(QRectF(0, y, area.width(), title.height()), Qt::AlignRight | Qt::AlignVCenter,
               taken);
    y += title.height() * 1.6;

    if (!outOfDateSince.isEmpty()) {
      // A framed warning in bold: it reads in black and white as well as in colour.
      const QRectF box(0, y, area.width(), text.height() * 1.7);
      p.setPen(thick);
      p.drawRect(box);
      p.setFont(boldFont);
      p.drawText(box, Qt::AlignCenter, tr("Board out of date since %1").arg(outOfDateSince));
      y += staleHeight;
    }

    p.setPen(Qt::black);
    if (page.group < 0) {
      p.setFont(groupFont);
      p.drawText(QRectF(0, y, area.width(), group.height()), Qt::AlignLeft,
                 tr("Nobody is listed."));
    } else {
      const RollCallGroup& g = list.groups[page.group];
      const int n = static_cast<int>(g.people.size());
      p.setFont(groupFont);
      p.drawText(QRectF(0, y, area.width(), group.height()), Qt::AlignLeft | Qt::AlignVCenter,
                 //: %1 is a group's name, on a page after its first
                 page.first > 0 ? tr("%1 (continued)").arg(g.name) : g.name);
      p.setFont(textFont);
      p.drawText(QRectF(0, y, area.width(), group.height()), Qt::AlignRight | Qt::AlignVCenter,
                 // English has no catalogue: its singular needs a text of its own.
                 n == 1 ? tr("1 person") : tr("%n people", nullptr, n));
      y += group.height() * 1.6;

      p.setFont(headFont);
      const QRectF heading(0, y, area.width(), rowHeight);
      p.drawText(heading, Qt::AlignLeft | Qt::AlignVCenter, here);
      p.drawText(heading.adjusted(nameColumn, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 nameTitle);
      p.drawText(heading.adjusted(stateColumn, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 stateTitle);
      p.drawText(heading.adjusted(sinceColumn, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 sinceTitle);
      p.drawText(heading.adjusted(mobileColumn, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 mobileTitle);
      p.drawText(heading.adjusted(phoneColumn, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 phoneTitle);
      y += rowHeight;
      p.setPen(thick);
      p.drawLine(QPointF(0, y), QPointF(area.width(), y));

      p.setFont(textFont);
      for (int k = page.first; k < page.first + page.count; ++k) {
        const RollCallPerson& person = g.people[k];
        const qreal h = heights[page.group][k];
        const QRectF box(0.5 * mm, y + (h - boxSide) / 2, boxSide, boxSide);
        p.setPen(thick);
        p.drawRect(box);
        if (ticked.contains(person.userId)) {
          p.drawLine(box.topLeft(), box.bottomRight());
          p.drawLine(box.topRight(), box.bottomLeft());
        }
        p.setPen(Qt::black);
        // Wrapped at words, or inside a word longer than its column: never cut.
        auto cell = [&](qreal from, qreal width, const QString& s) {
          QTextLayout layout(s, p.font(), &device);
          const qreal used = layOut(layout, width - gap);
          layout.draw(&p, QPointF(from, y + (h - used) / 2));
        };
        cell(nameColumn, nameWidth, person.name);
        cell(stateColumn, stateWidth, person.state);
        // Set before today: the date shows, in bold, as the least certain entry.
        if (person.olderThanToday) p.setFont(boldFont);
        cell(sinceColumn, sinceWidth, sinceText(person));
        p.setFont(textFont);
        cell(mobileColumn, mobileWidth, person.mobile);
        cell(phoneColumn, phoneWidth, person.phone);
        y += h;
        p.setPen(thin);
        p.drawLine(QPointF(0, y), QPointF(area.width(), y));
      }
    }

    p.setPen(Qt::black);
    p.setFont(smallFont);
    const QRectF footer(0, area.height() - small.height(), area.width(), small.height());
    p.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter,
               //: "Since" is the column title
               tr("Pellora roll call, taken %1. Since in bold: set before today.").arg(takenAt));
    p.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
               tr("Page %1 of %2").arg(QString::number(i + 1), QString::number(pages.size())));
  }
  p.end();
  return static_cast<int>(pages.size());
}
