/*
 * Paints a full-screen wall board from a WallFeed's BoardModel. A header holds the group title, a
 * clock and how fresh the data is. Below come one page of person cells, and then a footer with
 * faults, a head count and the page number. A one-second timer drives the feed's tick, page
 * rotation, expiry of the exit question and the clock repaint. Model changes that alter the row
 * count go through linesChanged, so the current page stays in range. Escape works in two presses:
 * the first shows a question, the second emits exitConfirmed and closes the board.
 */
#include "gui/wall/WallBoard.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/board/BoardModel.h"
#include "core/platform/Clock.h"
#include "core/staff/BackTime.h"
#include "core/wall/WallFeed.h"
#include "gui/widgets/ImageList.h"
#include "gui/widgets/PaletteColours.h"

namespace {
// The wall's colours come from the palette, so that a dark or high-contrast theme keeps it
// readable; the few without a palette role are made to read on its background.
struct WallColours {
  // onOverdue is the background on a dark screen and white on a light one. dim is text blended
  // with the background by PaletteColours::mix at 0.3.
  explicit WallColours(const QPalette& palette)
      : background(palette.color(QPalette::Window)),
        cell(palette.color(QPalette::Base)),
        text(palette.color(QPalette::WindowText)),
        dim(PaletteColours::mix(text, background, 0.3)),
        warning(PaletteColours::notice(background)),
        overdue(PaletteColours::warning(background)),
        onOverdue(PaletteColours::isDark(background) ? background : QColor(Qt::white)),
        dark(PaletteColours::isDark(background)) {}
  QColor background, cell, text, dim, warning, overdue, onOverdue;
  bool dark;
};

// A state's colour follows its picture, light on a dark screen and darkened on a light one; a
// picture outside the list gets grey.
QColor stateColour(int iconIndex, bool darkScreen) {
  static const QColor colours[] = {
      QColor(0x9e, 0x9e, 0x9e), QColor(0x4c, 0xc3, 0x5a), QColor(0xf0, 0xa0, 0x20),
      QColor(0xe0, 0x7b, 0x39), QColor(0x5b, 0x8f, 0xf0), QColor(0xef, 0x53, 0x50),
      QColor(0xa5, 0x7b, 0xe8), QColor(0x26, 0xb3, 0xbf), QColor(0xf0, 0x62, 0x92),
      QColor(0xc0, 0xca, 0x33), QColor(0xbc, 0x8f, 0x7a), QColor(0x90, 0xa4, 0xae),
      QColor(0xff, 0xb7, 0x4d), QColor(0x4d, 0xb6, 0xac), QColor(0x95, 0x75, 0xcd),
      QColor(0xe5, 0x73, 0x73)};
  // The table has 16 entries. An index such as -1 or 16 gets the first entry.
  const QColor c = iconIndex < 0 || iconIndex >= static_cast<int>(std::size(colours))
                       ? colours[0]
                       : colours[iconIndex];
  // On a light screen, darker(170) divides the colour's brightness by 1.7.
  return darkScreen ? c : c.darker(170);
}

QFont sized(QFont font, int pixels, bool bold = false) {
  // The pixel size is kept at least 1, so a very small layout still yields a valid font.
  font.setPixelSize(std::max(1, pixels));
  font.setBold(bold);
  return font;
}

QString hoursAndMinutes(const QDateTime& t) {
  // The time is written in the current locale, in the format HoursAndMinutes gives for it.
  return QLocale().toString(t.time(), HoursAndMinutes(QLocale()));
}

// Text in a space: smaller type down to three quarters of the size, then cut short.
void drawFitted(QPainter& p, const QRect& r, const QString& text, QFont font,
                Qt::Alignment align = Qt::AlignLeft) {
  // For example, a 24 px font steps down one pixel at a time while the text is too wide, stopping
  // at 18 px (24*3/4). Text still too wide is then elided.
  const int full = font.pixelSize();
  while (QFontMetricsF(font).horizontalAdvance(text) > r.width() && font.pixelSize() > full * 3 / 4)
    font.setPixelSize(font.pixelSize() - 1);
  p.setFont(font);
  p.drawText(r, align | Qt::AlignVCenter,
             QFontMetrics(font).elidedText(text, Qt::ElideRight, r.width()));
}

// A warning that does not lean on colour: a boxed "!" before the text.
void drawMarked(QPainter& p, const QRect& r, const QString& text, const QColor& colour,
                const QColor& background, Qt::Alignment align) {
  const QFontMetrics fm(p.font());
  const int box = fm.height();
  // The mark is a square one line high. The marked text is limited to r's width, and with right
  // alignment it ends at r.right().
  const int width = std::min(r.width(), box + fm.height() / 3 + fm.horizontalAdvance(text));
  const int left = (align & Qt::AlignRight) ? r.right() - width + 1 : r.left();
  const QRect mark(left, r.center().y() - box / 2, box, box);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRoundedRect(mark, box / 5.0, box / 5.0);
  p.setPen(background);
  p.drawText(mark, Qt::AlignCenter, QStringLiteral("!"));
  p.setPen(colour);
  // The text starts a third of a line height after the mark and runs to r's right edge.
  const QRect rest(mark.right() + fm.height() / 3, r.top(), r.right() - mark.right(), r.height());
  p.drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
             fm.elidedText(text, Qt::ElideRight, rest.width()));
}
}  // namespace

WallBoard::WallBoard(WallFeed& feed, QWidget* parent) : QWidget(parent), m_feed(feed) {
  setObjectName(QStringLiteral("WallBoard"));
  setWindowTitle(QStringLiteral("Pellora"));
  // Nobody works at a wall screen: the pointer would only sit over a name.
  setCursor(Qt::BlankCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The first page counts as shown from construction, so it stays up for kPageSecs.
  m_pageShownAt = Clock::now();
  BoardModel& model = m_feed.model();
  // Changes that can alter the row count may leave the current page past the end, so they go
  // through linesChanged. Changes to values only need a repaint.
  const auto lines = [this] { linesChanged(); };
  connect(&model, &QAbstractItemModel::rowsInserted, this, lines);
  connect(&model, &QAbstractItemModel::rowsRemoved, this, lines);
  connect(&model, &QAbstractItemModel::modelReset, this, lines);
  connect(&model, &QAbstractItemModel::layoutChanged, this, lines);
  connect(&model, &QAbstractItemModel::rowsMoved, this, lines);
  connect(&model, &QAbstractItemModel::dataChanged, this, [this] { update(); });
  connect(&m_feed, &WallFeed::stateChanged, this, [this] { update(); });
  m_timer.setObjectName(QStringLiteral("WallTimer"));
  m_timer.setInterval(1000);
  connect(&m_timer, &QTimer::timeout, this, &WallBoard::tick);
  m_timer.start();
}

WallBoard::~WallBoard() = default;

// The layout is worked out anew from the widget size and row count on each call, so page count and
// cells follow resizes and model changes.
WallLayout WallBoard::currentLayout() const {
  return WallLayout::forScreen(size(), m_feed.model().rowCount());
}

int WallBoard::pageCount() const {
  return currentLayout().pages;
}

void WallBoard::linesChanged() {
  // For example, on the third of three pages, if rows drop to fill two pages, the board returns to
  // the first page.
  if (m_page >= pageCount()) m_page = 0;
  update();
}

void WallBoard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  linesChanged();
}

void WallBoard::tick() {
  m_feed.tick();
  const QDateTime now = Clock::now();
  // Pages rotate every kPageSecs. An unanswered Escape question disappears after kAskSecs.
  if (m_pageShownAt.secsTo(now) >= kPageSecs) showNextPage();
  if (m_askedAt.isValid() && m_askedAt.secsTo(now) >= kAskSecs) {
    m_askedAt = QDateTime();
    update();
  }
  // The clock shows minutes: a whole screen is not painted again every second for it.
  if (const QString clock = clockText(); clock != m_clockShown) {
    m_clockShown = clock;
    update();
  }
}

void WallBoard::showNextPage() {
  // The modulo wraps from the last page back to the first.
  m_page = (m_page + 1) % pageCount();
  m_pageShownAt = Clock::now();
  update();
}

void WallBoard::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) {
    // Any other key keeps the board.
    m_askedAt = QDateTime();
    update();
    return;
  }
  // A second Escape while the question is up confirms exit. Otherwise the first Escape starts the
  // question and its timeout.
  if (m_askedAt.isValid()) {
    m_askedAt = QDateTime();
    emit exitConfirmed();
    close();
    return;
  }
  m_askedAt = Clock::now();
  update();
}

QString WallBoard::clockText() const {
  return hoursAndMinutes(Clock::now());
}

QString WallBoard::freshnessText() const {
  if (!m_feed.hasRead()) return tr("Not read yet");
  const QString at = hoursAndMinutes(m_feed.upToDateAt());
  // The time is when the feed was last up to date, whether or not it still is.
  return m_feed.isUpToDate() ? tr("Updated %1").arg(at) : tr("Out of date since %1").arg(at);
}

QString WallBoard::pageText() const {
  const int pages = pageCount();
  // A single page shows no page text.
  if (pages < 2) return QString();
  // m_page counts from 0, so page 0 of 3 reads "page 1 of 3".
  return tr("page %1 of %2").arg(QString::number(m_page + 1), QString::number(pages));
}

QString WallBoard::faultText() const {
  if (m_feed.fault().isEmpty()) return QString();
  //: %1 is what failed, %2 the time of the next try
  return tr("%1 Trying again at %2.").arg(m_feed.fault(), hoursAndMinutes(m_feed.nextReadAt()));
}

QString WallBoard::exitQuestion() const {
  return m_askedAt.isValid() ? tr("Press Escape again to exit") : QString();
}

const ImageList& WallBoard::icons(int size) {
  // The image list is rebuilt only when the icon size changes, e.g. after a resize changes
  // l.px(32).
  if (!m_icons || m_icons->size().width() != size) m_icons = std::make_unique<ImageList>(size, 16);
  return *m_icons;
}

void WallBoard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const WallColours c(palette());
  // The widget is marked opaque, so the whole rectangle is filled before anything else is drawn.
  p.fillRect(rect(), c.background);
  const WallLayout l = currentLayout();
  const QFont base = font();

  // The group and the clock, and how fresh the lines are.
  p.setPen(c.text);
  p.setFont(sized(base, l.px(40), true));
  const QRect header = l.header.adjusted(0, l.px(10), 0, -l.px(10));
  // The clock takes the top three fifths of the header's right end, and the freshness text sits
  // below it. The title leaves px(440) free on the right for both.
  const QRect clock(header.right() - l.px(200), header.top(), l.px(200), header.height() * 3 / 5);
  p.drawText(clock, Qt::AlignRight | Qt::AlignVCenter, clockText());
  const QRect title(header.left(), header.top(), header.width() - l.px(440), header.height());
  p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetrics(p.font()).elidedText(m_feed.groupTitle(), Qt::ElideRight, title.width()));
  p.setFont(sized(base, l.px(20)));
  const QRect fresh(header.right() - l.px(430), clock.bottom(), l.px(430),
                    header.bottom() - clock.bottom());
  // The freshness line is marked as a warning only when the board has been read and is no longer
  // up to date.
  if (m_feed.hasRead() && !m_feed.isUpToDate()) {
    drawMarked(p, fresh, freshnessText(), c.warning, c.background, Qt::AlignRight);
  } else {
    p.setPen(c.dim);
    p.drawText(fresh, Qt::AlignRight | Qt::AlignVCenter, freshnessText());
  }
  p.setPen(QPen(c.cell, l.px(2)));
  p.drawLine(l.header.bottomLeft(), l.header.bottomRight());

  // The lines of this page.
  const BoardModel& model = m_feed.model();
  const int first = m_page * l.perPage();
  // For example, with 10 per page, page 2 and 25 rows, rows 20 to 24 are drawn.
  const int last = std::min(model.rowCount(), first + l.perPage());
  const int iconSize = l.px(32);
  const ImageList& pictures = icons(iconSize);
  const QFont nameFont = sized(base, l.px(24), true);
  const QFont stateFont = sized(base, l.px(22));
  const QFont badgeFont = sized(base, l.px(16), true);
  for (int row = first; row < last; ++row) {
    const QRect cell = l.cell(row - first);
    const int icon = model.index(row, BoardModel::Name).data(BoardModel::IconIndexRole).toInt();
    const QColor colour = stateColour(icon, c.dark);
    p.setPen(Qt::NoPen);
    p.setBrush(c.cell);
    p.drawRoundedRect(cell, l.px(6), l.px(6));
    p.setBrush(colour);
    // A stripe in the state's colour runs down the cell's left edge, followed by the state's
    // picture.
    p.drawRect(QRect(cell.left(), cell.top(), l.px(7), cell.height()));
    int x = cell.left() + l.px(14);
    p.drawPixmap(x, cell.center().y() - iconSize / 2, pictures.pixmap(icon));
    x += iconSize + l.px(10);

    const int right = cell.right() - l.px(12);
    // When they are back, at its own width on the right; overdue as a word in a box, not a
    // colour alone.
    const QModelIndex backIndex = model.index(row, BoardModel::Back);
    const bool overdue = backIndex.data(BoardModel::OverdueRole).toBool();
    QString back = backIndex.data().toString();
    const QFontMetrics badgeMetrics(badgeFont);
    // Text widths are fractions: a space of the rounded width would cut the text short.
    const auto widthOf = [&stateFont](const QString& text) {
      return static_cast<int>(std::ceil(QFontMetricsF(stateFont).horizontalAdvance(text))) + 1;
    };
    //: The mark of someone not back at the time they gave
    const QString badge = tr("! OVERDUE");
    const int badgeWidth = badgeMetrics.horizontalAdvance(badge) + l.px(12);
    int whenWidth = 0;
    if (overdue) {
      // The badge says "overdue"; how long follows it.
      back = backIndex.data(BoardModel::OverdueByRole).toString();
      // An overdue cell needs the badge, an 8 px gap and the time overdue. Otherwise it needs only
      // "back …", and nothing when there is no time.
      whenWidth = badgeWidth + l.px(8) + widthOf(back);
    } else if (!back.isEmpty()) {
      //: Due back at a time; %1 is the time, a weekday or a date
      back = tr("back %1").arg(back);
      whenWidth = widthOf(back);
    }
    // The back column is capped at 46% of the free width and the name takes 38%. The state gets
    // what lies between. For example, with 1000 px free, names get 380 px and back times at most
    // 460 px.
    whenWidth = std::min(whenWidth, (right - x) * 46 / 100);
    const QRect when(right - whenWidth, cell.top(), whenWidth, cell.height());

    // The states line up in a column after the names.
    const QRect name(x, cell.top(), (right - x) * 38 / 100, cell.height());
    p.setPen(c.text);
    drawFitted(p, name, model.index(row, BoardModel::Name).data().toString(), nameFont);
    p.setPen(colour);
    const int stateLeft = name.right() + l.px(14);
    drawFitted(p, QRect(stateLeft, cell.top(), when.left() - l.px(12) - stateLeft, cell.height()),
               model.index(row, BoardModel::Status).data().toString(), stateFont);

    if (overdue) {
      // The badge box is 7/6 of a badge line high, centred on the cell.
      const QRect box(when.left(), cell.center().y() - badgeMetrics.height() * 7 / 12, badgeWidth,
                      badgeMetrics.height() * 7 / 6);
      p.setPen(Qt::NoPen);
      p.setBrush(c.overdue);
      p.drawRoundedRect(box, l.px(4), l.px(4));
      p.setFont(badgeFont);
      p.setPen(c.onOverdue);
      p.drawText(box, Qt::AlignCenter, badge);
      p.setPen(c.text);
      drawFitted(p,
                 QRect(box.right() + l.px(8), cell.top(), when.right() - box.right() - l.px(8),
                       cell.height()),
                 back, stateFont);
    } else if (!back.isEmpty()) {
      p.setPen(c.text);
      drawFitted(p, when, back, stateFont, Qt::AlignRight);
    }
  }
  if (model.rowCount() == 0) {
    p.setFont(sized(base, l.px(30)));
    p.setPen(c.dim);
    // With no rows, the text depends on state. Read means nobody is listed. Unread with no fault
    // means reading is still under way. Unread with a fault means reading failed.
    const QString empty = m_feed.hasRead()           ? tr("No one is listed here.")
                          : m_feed.fault().isEmpty() ? tr("Reading the board\u2026")
                                                     : tr("The board cannot be read.");
    p.drawText(l.body, Qt::AlignCenter | Qt::TextWordWrap, empty);
  }

  // A failure, and the page.
  p.setFont(sized(base, l.px(20)));
  const QRect footer = l.footer.adjusted(0, l.px(6), 0, -l.px(6));
  const QString pages = pageText();
  // When a page number is shown, px(200) plus a px(20) gap are kept clear of the fault text on the
  // right.
  const int pageWidth = pages.isEmpty() ? 0 : l.px(200);
  if (const QString fault = faultText(); !fault.isEmpty()) {
    drawMarked(p, footer.adjusted(0, 0, -pageWidth - l.px(20), 0), fault, c.warning, c.background,
               Qt::AlignLeft);
  } else {
    p.setPen(c.dim);
    const int count = model.rowCount();
    p.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter,
               // One has a text of its own: no English catalogue gives "%n people" a singular.
               count == 1 ? tr("1 person") : tr("%n people", nullptr, count));
  }
  if (!pages.isEmpty()) {
    p.setPen(c.text);
    p.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, pages);
  }

  // Escape once: the question, over everything.
  if (isAskingToExit()) {
    p.setFont(sized(base, l.px(36), true));
    const QFontMetrics fm(p.font());
    const QString question = exitQuestion();
    // The box is three lines high and as wide as the question plus px(80). The question is centred
    // in its top two lines, and the hint is drawn below from one and a half lines down.
    QRect box(0, 0, fm.horizontalAdvance(question) + l.px(80), fm.height() * 3);
    box.moveCenter(rect().center());
    p.setPen(QPen(c.warning, l.px(4)));
    p.setBrush(c.background);
    p.drawRoundedRect(box, l.px(12), l.px(12));
    p.setPen(c.text);
    p.drawText(box.adjusted(0, 0, 0, -fm.height()), Qt::AlignCenter, question);
    p.setFont(sized(base, l.px(20)));
    p.setPen(c.dim);
    p.drawText(box.adjusted(0, fm.height() * 3 / 2, 0, 0), Qt::AlignCenter,
               tr("Any other key keeps the board"));
  }
}
