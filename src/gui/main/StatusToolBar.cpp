#include "gui/main/StatusToolBar.h"

#include <QToolButton>

#include "core/staff/StateCatalogue.h"
#include "gui/widgets/StateImages.h"

StatusToolBar::StatusToolBar(QWidget* parent) : QToolBar(parent) {
  setObjectName(QStringLiteral("ToolBar"));
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  setIconSize(QSize(24, 24));
  setMovable(false);
  setFloatable(false);
  setStyleSheet(QStringLiteral(
      "QToolBar { border-top: 1px solid #a0a0a0; border-bottom: 1px solid #a0a0a0; }"));
  for (int i = 0; i < kButtons; ++i) {
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("ToolButton%1").arg(i + 1));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setFixedHeight(44);
    // Buttons 6, 7 and 11 to 14 widen to their caption.
    const bool widens = i == 5 || i == 6 || i >= 10;
    if (widens)
      b->setMinimumWidth(71);
    else
      b->setFixedWidth(71);
    connect(b, &QToolButton::clicked, this, [this, b] { emit stateClicked(b); });
    m_buttons[i] = b;
    m_buttonActions[i] = addWidget(b);
    m_buttonActions[i]->setVisible(false);
  }
}

void StatusToolBar::rebuild(const StateCatalogue& states, const StateImages& images) {
  for (QAction* a : m_buttonActions) a->setVisible(false);
  const auto& list = states.states();
  for (size_t i = 0; i < list.size() && i < m_buttons.size(); ++i) {
    const TState& s = list[i];
    QToolButton* b = m_buttons[i];
    b->setIcon(images.toolIcon(s.IconIndex));
    b->setProperty("imageIndex", s.IconIndex);
    b->setProperty("tag", s.StateID);
    // The name as stored: an "&" in it is shown, never taken for a mnemonic.
    b->setText(QString(s.StateDescription).replace(QLatin1Char('&'), QStringLiteral("&&")));
    b->setProperty("caption", s.StateDescription);
    // A widening button never shrinks below its caption, which a narrow window would cut
    // mid-word; the toolbar moves what does not fit into its overflow menu instead.
    if (b->maximumWidth() != b->minimumWidth()) b->setMinimumWidth(qMax(71, b->sizeHint().width()));
    m_buttonActions[i]->setVisible(true);
  }
  for (size_t i = list.size(); i < m_buttons.size(); ++i) m_buttons[i]->setProperty("tag", {});
  setCommandsBlocked(m_blockedBecause);
}

void StatusToolBar::setCommandsBlocked(const QString& reason) {
  m_blockedBecause = reason;
  for (QToolButton* b : m_buttons) {
    b->setEnabled(reason.isEmpty());
    b->setToolTip(reason.isEmpty() ? b->property("caption").toString() : reason);
  }
  emit buttonsChanged();
}
