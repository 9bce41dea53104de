#include "gui/main/TrayControl.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#include "gui/seams/Failures.h"

TrayControl::TrayControl(QWidget& board, std::function<bool()> ready, QObject* parent)
    : QObject(parent),
      m_board(board),
      m_icon(new QSystemTrayIcon(board.windowIcon(), this)),
      m_menu(new QMenu(&board)),
      m_watch(new QTimer(this)) {
  m_icon->setObjectName(QStringLiteral("TrayIcon"));
  m_icon->setToolTip(QStringLiteral("Pellora"));
  m_menu->setObjectName(QStringLiteral("TrayMenu"));
  auto entry = [this](const QString& name, const QString& caption) {
    QAction* a = m_menu->addAction(caption);
    a->setObjectName(name);
    return a;
  };
  connect(entry(QStringLiteral("menChangeStatus"), QStringLiteral("ChangeStatus")),
          &QAction::triggered, this, &TrayControl::changeStatusRequested);
  m_menu->addSeparator();
  m_toggleVisible = entry(QStringLiteral("ToggleVisible"), QStringLiteral("Hide"));
  connect(m_toggleVisible, &QAction::triggered, this,
          [this] { Failures::guard(&m_board, [this] { TrayIconDblClick(); }); });
  m_menu->addSeparator();
  connect(entry(QStringLiteral("Close1"), QStringLiteral("Close")), &QAction::triggered, this,
          &TrayControl::closeRequested);
  connect(m_menu, &QMenu::aboutToShow, this,
          [this] { Failures::guard(&m_board, [this] { TrayMenuPopup(); }); });
  m_icon->setContextMenu(m_menu);
  connect(m_icon, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick)
              Failures::guard(&m_board, [this] { TrayIconDblClick(); });
          });
  m_watch->setInterval(5000);
  connect(m_watch, &QTimer::timeout, this, [this, ready = std::move(ready)] {
    if (!QSystemTrayIcon::isSystemTrayAvailable() || !ready()) return;
    m_icon->show();
    m_watch->stop();
  });
  m_watch->start();
}

void TrayControl::TrayIconDblClick() {
  if (m_board.isVisible() && !m_board.isMinimized())
    m_board.hide();
  else
    bringForward();
}

void TrayControl::bringForward() {
  m_board.showNormal();
  m_board.raise();
  m_board.activateWindow();
}

void TrayControl::TrayMenuPopup() {
  m_toggleVisible->setText(m_board.isVisible() && !m_board.isMinimized() ? QStringLiteral("Hide")
                                                                         : QStringLiteral("Show"));
}
