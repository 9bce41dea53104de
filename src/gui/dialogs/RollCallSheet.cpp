#include "gui/dialogs/RollCallSheet.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "core/platform/DateTimeText.h"

namespace {
// A page: the group's people from `first`, `count` of them.
struct SheetPage {
  int group = -1;  // -1: the page that says nobody is listed
  int first = 0;
  int count = 0;
};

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
  const QFont headFont = font(device, 10, true);
  const QFont smallFont = font(device, 9);
  const QFontMetricsF title(titleFont, &device), group(groupFont, &device), text(textFont, &device),
      small(smallFont, &device);

  const qreal rowHeight = text.height() * 2.0;  // room to tick by hand
  const qreal staleHeight = outOfDateSince.isEmpty() ? 0 : text.height() * 2.2;
  const qreal top = title.height() * 1.6 + staleHeight + group.height() * 1.6 + rowHeight;
  const qreal foot = small.height() * 2.5;
  const int perPage = std::max(1, static_cast<int>((area.height() - top - foot) / rowHeight));

  std::vector<SheetPage> pages;
  for (int g = 0; g < static_cast<int>(list.groups.size()); ++g) {
    const int n = static_cast<int>(list.groups[g].people.size());
    for (int first = 0; first < n; first += perPage)
      pages.push_back({g, first, std::min(perPage, n - first)});
  }
  if (pages.empty()) pages.push_back({});

  const QString takenAt = DateTimeText::toDisplay(list.taken);
  //: %1 is when the roll call was taken
  const QString taken = tr("Taken %1").arg(takenAt);
  const qreal boxSide = 5 * mm;
  //: Column title over the boxes ticked for the people present
  const QString here = tr("Here");
  const qreal tickColumn =
      std::max(boxSide + 6 * mm, QFontMetricsF(headFont, &device).horizontalAdvance(here) + 4 * mm);
  const qreal nameColumn = tickColumn;
  const qreal stateColumn = nameColumn + area.width() * 0.30;
  const qreal sinceColumn = nameColumn + area.width() * 0.50;
  const qreal mobileColumn = nameColumn + area.width() * 0.66;
  const qreal phoneColumn = nameColumn + area.width() * 0.82;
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
      p.setFont(font(device, 11, true));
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
      const QRectF head(0, y, area.width(), rowHeight);
      p.drawText(head.adjusted(0, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, here);
      p.drawText(head.adjusted(nameColumn, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 //: Column title
                 tr("Name"));
      p.drawText(head.adjusted(stateColumn, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 //: Column title: the person's present state (in, out, on holiday, ...)
                 tr("State"));
      p.drawText(head.adjusted(sinceColumn, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 //: Column title: when the state was set
                 tr("Since"));
      p.drawText(head.adjusted(mobileColumn, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 //: Column title: mobile phone number
                 tr("Mobile"));
      p.drawText(head.adjusted(phoneColumn, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 //: Column title: desk phone number
                 tr("Phone"));
      y += rowHeight;
      p.setPen(thick);
      p.drawLine(QPointF(0, y), QPointF(area.width(), y));

      p.setFont(textFont);
      for (int k = page.first; k < page.first + page.count; ++k) {
        const RollCallPerson& person = g.people[k];
        const QRectF row(0, y, area.width(), rowHeight);
        const QRectF box(0.5 * mm, y + (rowHeight - boxSide) / 2, boxSide, boxSide);
        p.setPen(thick);
        p.drawRect(box);
        if (ticked.contains(person.userId)) {
          p.drawLine(box.topLeft(), box.bottomRight());
          p.drawLine(box.topRight(), box.bottomLeft());
        }
        p.setPen(Qt::black);
        auto cell = [&](qreal from, qreal to, const QString& s) {
          const QRectF r(from, y, to - from - 2 * mm, rowHeight);
          p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                     text.elidedText(s, Qt::ElideRight, r.width()));
        };
        cell(nameColumn, stateColumn, person.name);
        cell(stateColumn, sinceColumn, person.state);
        // Set before today: the date shows, in bold, as the least certain entry.
        if (person.olderThanToday) p.setFont(font(device, 11, true));
        cell(sinceColumn, mobileColumn,
             //: The time the state was set is not known
             !person.since.isValid() ? tr("?")
             : person.olderThanToday
                 ? DateTimeText::toShortDisplay(person.since)
                 : person.since.time().toString(DateTimeText::shortTimeFormat()));
        p.setFont(textFont);
        cell(mobileColumn, phoneColumn, person.mobile);
        cell(phoneColumn, area.width() + 2 * mm, person.phone);
        y += rowHeight;
        p.setPen(thin);
        p.drawLine(QPointF(0, y), QPointF(row.right(), y));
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
