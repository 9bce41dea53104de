#include "gui/main/BoardStatusBar.h"

#include <QLabel>
#include <QPainter>

namespace {

// A panel of its design width that gives way when the window is narrow: its text is then
// cut short with an ellipsis inside its own frame (the whole text is its tooltip), so
// neighbouring panels never run into each other.
class Panel : public QLabel {
 public:
  Panel(int width, int narrowest, QWidget* parent)
      : QLabel(parent), m_width(width), m_narrowest(narrowest) {
    setFrameShape(QFrame::StyledPanel);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  }
  QSize sizeHint() const override { return {m_width, QLabel::sizeHint().height()}; }
  QSize minimumSizeHint() const override {
    return {m_narrowest, QLabel::minimumSizeHint().height()};
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);  // the frame only: the text is drawn here, cut to fit
    QPainter p(this);
    const QRect room = contentsRect().adjusted(margin() + 2, 0, -margin() - 2, 0);
    p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
  }

 private:
  int m_width;
  int m_narrowest;
};
}  // namespace

BoardStatusBar::BoardStatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("StatusBar"));
  const std::array<int, 5> widths{60, 80, 160, 160, 80};
  // The rights and the count stay whole; the longer texts give way first.
  const std::array<int, 5> narrowest{60, 40, 60, 60, 72};
  for (int p = 0; p < 5; ++p) {
    m_panels[p] = new Panel(widths[p], narrowest[p], this);
    m_panels[p]->setObjectName(QStringLiteral("StatusPanel%1").arg(p));
    addWidget(m_panels[p]);
  }
  m_notice = new QLabel(this);
  m_notice->setObjectName(QStringLiteral("StatusNotice"));
  m_notice->setStyleSheet(QStringLiteral("QLabel { color: #a04000; font-weight: bold; }"));
  m_notice->hide();
  addWidget(m_notice, 1);
  m_group = new QLabel(this);
  m_group->setObjectName(QStringLiteral("StatusGroup"));
  addPermanentWidget(m_group);
}

void BoardStatusBar::showGroup(const QString& name) {
  m_group->setText(QStringLiteral("Group: ") + name);
}

void BoardStatusBar::showOutOfDate(const QString& since) {
  m_outOfDate = since.isEmpty() ? QString() : QStringLiteral("Out of date since ") + since;
  updateNotice();
}

void BoardStatusBar::showWaiting(bool waiting) {
  m_waiting = waiting;
  updateNotice();
}

void BoardStatusBar::showColleagueBack(const QString& text) {
  m_colleagueBack = text;
  updateNotice();
}

void BoardStatusBar::updateNotice() {
  const QString text = m_waiting                ? QStringLiteral("Waiting for the shared file...")
                       : !m_outOfDate.isEmpty() ? m_outOfDate
                                                : m_colleagueBack;
  m_notice->setText(text);
  m_notice->setVisible(!text.isEmpty());
}

QString BoardStatusBar::notice() const {
  return m_notice->text();
}

void BoardStatusBar::showBoard(bool administrator, const QString& logonName, const QString& status,
                               const QString& lastUpdate, int count) {
  m_panels[0]->setText(administrator ? QStringLiteral("ADMIN") : QStringLiteral("USER"));
  m_panels[1]->setText(logonName);
  m_panels[2]->setText(QStringLiteral("Status : ") + status);
  m_panels[3]->setText(QStringLiteral("Last Update : ") + lastUpdate);
  m_panels[4]->setText(QStringLiteral("Count : ") + QString::number(count));
  for (QLabel* panel : m_panels)
    panel->setToolTip(m_database.isEmpty() ? panel->text()
                                           : panel->text() + QStringLiteral("\nThis board shows ") +
                                                 m_database + QLatin1Char('.'));
}

QString BoardStatusBar::panelText(int index) const {
  return m_panels[index]->text();
}
