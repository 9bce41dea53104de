#include "gui/main/NoticeBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

#include "gui/widgets/PaletteColours.h"

NoticeBar::NoticeBar(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("NoticeBar"));
  setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 3, 3, 3);
  m_text = new QLabel(this);
  // Named as before, when it stood in the status bar: what a test or a reader looks for.
  m_text->setObjectName(QStringLiteral("StatusNotice"));
  m_text->setWordWrap(true);
  m_text->setTextFormat(Qt::PlainText);
  m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // A notice colour that reads on the theme's own background, light or dark.
  PaletteColours::colourText(*m_text, PaletteColours::notice, true);
  row->addWidget(m_text, 1);
  m_dismiss = new QToolButton(this);
  m_dismiss->setObjectName(QStringLiteral("DismissNotice"));
  m_dismiss->setAutoRaise(true);
  m_dismiss->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  //: The button that puts a notice under the board away.
  m_dismiss->setToolTip(tr("Dismiss"));
  m_dismiss->setAccessibleName(tr("Dismiss"));
  connect(m_dismiss, &QToolButton::clicked, this, &NoticeBar::dismissed);
  row->addWidget(m_dismiss, 0, Qt::AlignTop);
  hide();
}

void NoticeBar::showNotice(const QString& text, const QString& toolTip, bool dismissable) {
  m_text->setText(text);
  m_text->setToolTip(toolTip);
  m_text->setAccessibleName(text);
  m_text->setAccessibleDescription(toolTip == text ? QString() : toolTip);
  m_dismiss->setVisible(dismissable);
  setVisible(!text.isEmpty());
}

QString NoticeBar::text() const {
  return m_text->text();
}

QString NoticeBar::toolTip() const {
  return m_text->toolTip();
}
