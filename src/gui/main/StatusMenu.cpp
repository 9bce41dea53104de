/*
 * Builds the Status menu from the toolbar's tagged buttons and rebuilds it whenever those buttons
 * change. Each entry copies its button's icon, caption and enabled state, and clicks the button
 * when triggered.
 */
#include "gui/main/StatusMenu.h"

#include <QToolButton>

#include "gui/main/StatusToolBar.h"

StatusMenu::StatusMenu(StatusToolBar& toolBar, QWidget* parent)
    : QMenu(tr("&Status"), parent), m_toolBar(toolBar) {
  setObjectName(QStringLiteral("menStatus"));
  connect(&m_toolBar, &StatusToolBar::buttonsChanged, this, &StatusMenu::rebuild);
  rebuild();
}

void StatusMenu::rebuild() {
  clear();
  QAction* heading = addAction(tr("Set my status"));
  heading->setObjectName(QStringLiteral("SetMyStatus"));
  heading->setEnabled(false);
  int shown = 0;
  for (int i = 0; i < StatusToolBar::kButtons; ++i) {
    QToolButton* b = m_toolBar.button(i);
    // An untagged button holds no state.
    if (!b->property("tag").isValid()) continue;
    QAction* a =
        addAction(b->icon(), QString(b->text()).replace(QLatin1Char('&'), QStringLiteral("&&")));
    a->setObjectName(QStringLiteral("SetStatus%1").arg(i + 1));
    a->setEnabled(b->isEnabled());
    // Counts only entries shown, so the third entry gets Ctrl+3; entries after the ninth get no
    // shortcut.
    if (++shown <= 9) a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + shown)));
    connect(a, &QAction::triggered, b, &QToolButton::click);
  }
}
