#include "gui/main/BoardStatusBar.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "gui/main/NoticeBar.h"
#include "gui/widgets/Announcer.h"
#include "gui/widgets/PaletteColours.h"

namespace {
// A panel of its design width that gives way when the window is narrow: its text then
// drops its caption ("Last Update : 10:42" shows "10:42"), and only what still does not fit
// is cut short with an ellipsis inside its own frame (the whole text is its tooltip), so
// neighbouring panels never run into each other. What it shows is its "shownText".
class Panel : public QLabel {
 public:
  Panel(int width, int narrowest, QWidget* parent)
      : QLabel(parent), m_width(width), m_narrowest(narrowest) {
    setFrameShape(QFrame::StyledPanel);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  }
  QSize sizeHint() const override {
    return {std::max(m_width, leastWidth()), QLabel::sizeHint().height()};
  }
  // Never narrower than what it must show whole: its value, or its text when it has none.
  QSize minimumSizeHint() const override {
    return {std::max(m_narrowest, leastWidth()), QLabel::minimumSizeHint().height()};
  }
  // The value alone, for a room too narrow for the caption too.
  void setValue(const QString& value) {
    m_value = value;
    updateGeometry();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);  // the frame only: the text is drawn here, fitted
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    const int inset = margin() + 2;
    const QRect room = contentsRect().adjusted(inset, 0, -inset, 0);
    const QFontMetrics& metrics = fontMetrics();
    QString shown = text();
    if (metrics.horizontalAdvance(shown) > room.width() && !m_value.isEmpty()) shown = m_value;
    shown = metrics.elidedText(shown, Qt::ElideRight, room.width());
    setProperty("shownText", shown);
    p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, shown);
  }

 private:
  int leastWidth() const {
    const QString& least = m_value.isEmpty() ? text() : m_value;
    if (least.isEmpty()) return 0;
    return fontMetrics().horizontalAdvance(least) + 2 * (margin() + 2) + 2 * frameWidth() + 1;
  }
  int m_width;
  int m_narrowest;
  QString m_value;
};

const char* const kStatusPanel = QT_TRANSLATE_NOOP("BoardStatusBar", "Status : %1");
const char* const kLastUpdatePanel = QT_TRANSLATE_NOOP("BoardStatusBar", "Last Update : %1");
//: The count of lines on the board
const char* const kCountPanel = QT_TRANSLATE_N_NOOP("BoardStatusBar", "Count : %n");
}  // namespace

BoardStatusBar::BoardStatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("StatusBar"));
  std::array<int, 5> widths{60, 80, 160, 160, 80};
  // The rights and the count stay whole; the longer texts give way first.
  std::array<int, 5> narrowest{60, 40, 60, 60, 72};
  // The widths suit the English texts; a translation's longer words widen them alike.
  const QFontMetrics metrics(font());
  const auto widen = [&](int panel, const QString& english, const QString& here) {
    const int from = metrics.horizontalAdvance(english), to = metrics.horizontalAdvance(here);
    if (from <= 0 || to <= from) return;
    widths[panel] = widths[panel] * to / from;
    narrowest[panel] = narrowest[panel] * to / from;
  };
  //: The local user's rights, in the status bar
  const QString admin = tr("ADMIN");
  //: The local user's rights, in the status bar
  const QString user = tr("USER");
  widen(0, QStringLiteral("ADMIN"),
        metrics.horizontalAdvance(admin) >= metrics.horizontalAdvance(user) ? admin : user);
  widen(2, QString::fromLatin1(kStatusPanel), tr(kStatusPanel));
  widen(3, QString::fromLatin1(kLastUpdatePanel), tr(kLastUpdatePanel));
  widen(4, QString::fromLatin1(kCountPanel).replace(QLatin1String("%n"), QLatin1String("99")),
        tr(kCountPanel, nullptr, 99));
  for (int p = 0; p < 5; ++p) {
    m_panels[p] = new Panel(widths[p], narrowest[p], this);
    m_panels[p]->setObjectName(QStringLiteral("StatusPanel%1").arg(p));
    addWidget(m_panels[p]);
  }
  // The window places it; until then it is the status bar's parent's.
  m_notice = new NoticeBar(parent);
  connect(m_notice, &NoticeBar::dismissed, this, [this] {
    m_colleagueBack.clear();
    updateNotice();
  });
  m_announcer = new Announcer(this);
  addWidget(m_announcer);
  m_group = new QLabel(this);
  m_group->setObjectName(QStringLiteral("StatusGroup"));
  addPermanentWidget(m_group);
}

void BoardStatusBar::showGroup(const QString& name) {
  m_group->setText(tr("Group: %1").arg(name));
}

void BoardStatusBar::showOutOfDate(const QString& since) {
  m_outOfDate = since.isEmpty() ? QString() : tr("Out of date since %1").arg(since);
  updateNotice();
}

void BoardStatusBar::showUnreachable(const QString& database, const QString& message) {
  m_unreachable = database;
  m_unreachableMessage = message;
  updateNotice();
}

void BoardStatusBar::showChangesHeld(bool held, const QString& message) {
  m_held = held;
  m_heldMessage = message;
  updateNotice();
}

void BoardStatusBar::showWaiting(const QString& notice) {
  m_waiting = notice;
  updateNotice();
}

void BoardStatusBar::showColleagueBack(const QString& text) {
  m_colleagueBack = text;
  updateNotice();
}

void BoardStatusBar::updateNotice() {
  QString outOfDate = m_outOfDate;
  if (!outOfDate.isEmpty() && !m_unreachable.isEmpty())
    //: %1 says since when the board is out of date, %2 names the database
    outOfDate = tr("%1: %2 cannot be reached").arg(outOfDate, m_unreachable);
  const QString held = tr("Status change not sent yet: the database cannot be reached");
  const QString text = !m_waiting.isEmpty()   ? m_waiting
                       : m_held               ? held
                       : !outOfDate.isEmpty() ? outOfDate
                                              : m_colleagueBack;
  // The whole text, and the engine's own words for what is wrong.
  const QString why = m_held                 ? m_heldMessage
                      : !outOfDate.isEmpty() ? m_unreachableMessage
                                             : QString();
  // Only the colleague's return is news the user puts away; the others go when untrue.
  m_notice->showNotice(text, why.isEmpty() ? text : text + QStringLiteral("\n") + why,
                       text == m_colleagueBack);
}

QString BoardStatusBar::notice() const {
  return m_notice->text();
}

void BoardStatusBar::showBoard(bool administrator, const QString& logonName, const QString& status,
                               const QString& lastUpdate, int count) {
  if (administrator)
    //: The local user's rights, in the status bar
    m_panels[0]->setText(tr("ADMIN"));
  else
    //: The local user's rights, in the status bar
    m_panels[0]->setText(tr("USER"));
  m_panels[1]->setText(logonName);
  m_panels[2]->setText(tr(kStatusPanel).arg(status));
  m_panels[3]->setText(tr(kLastUpdatePanel).arg(lastUpdate));
  m_panels[4]->setText(tr(kCountPanel, nullptr, count));
  static_cast<Panel*>(m_panels[2])->setValue(status);
  static_cast<Panel*>(m_panels[3])->setValue(lastUpdate);
  static_cast<Panel*>(m_panels[4])->setValue(QString::number(count));
  for (QLabel* panel : m_panels)
    panel->setToolTip(m_database.isEmpty()
                          ? panel->text()
                          //: %1 is a panel's text, %2 names the database
                          : tr("%1\nThis board shows %2.").arg(panel->text(), m_database));
}

QString BoardStatusBar::panelText(int index) const {
  return m_panels[index]->text();
}

void BoardStatusBar::announce(const QString& text) {
  m_announced << text;
  m_announcer->announce(text);
}
