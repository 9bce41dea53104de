#include "gui/main/BoardStatusBar.h"

#include <QLabel>

BoardStatusBar::BoardStatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("StatusBar"));
  const std::array<int, 5> widths{60, 80, 160, 160, 80};
  for (int p = 0; p < 5; ++p) {
    m_panels[p] = new QLabel(this);
    m_panels[p]->setObjectName(QStringLiteral("StatusPanel%1").arg(p));
    m_panels[p]->setFrameShape(QFrame::StyledPanel);
    m_panels[p]->setFixedWidth(widths[p]);
    addWidget(m_panels[p]);
  }
  m_notice = new QLabel(this);
  m_notice->setObjectName(QStringLiteral("StatusNotice"));
  m_notice->setStyleSheet(QStringLiteral("QLabel { color: #a04000; font-weight: bold; }"));
  m_notice->hide();
  addWidget(m_notice, 1);
}

void BoardStatusBar::showOutOfDate(const QString& since) {
  m_outOfDate = since.isEmpty() ? QString() : QStringLiteral("Out of date since ") + since;
  updateNotice();
}

void BoardStatusBar::showWaiting(bool waiting) {
  m_waiting = waiting;
  updateNotice();
}

void BoardStatusBar::updateNotice() {
  const QString text = m_waiting ? QStringLiteral("Waiting for the shared file...") : m_outOfDate;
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
}

QString BoardStatusBar::panelText(int index) const {
  return m_panels[index]->text();
}
