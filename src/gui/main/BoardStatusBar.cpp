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
