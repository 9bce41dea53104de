/*
 * Builds the board's menu bar in the order File, View, the caller's groups menu, a status menu,
 * Messages and Help, since each addMenu appends on the right. Most entries go through one local
 * helper that wires a board member function behind the failure guard. The login-start toggle and
 * Find are wired by hand because they call no board handler.
 */
#include "gui/main/BoardMenuBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include "core/platform/Autostart.h"
#include "gui/main/BoardWindow.h"
#include "gui/main/LocalUserPanel.h"
#include "gui/main/StatusMenu.h"
#include "gui/seams/Failures.h"
#include "gui/seams/Prompts.h"

void BuildBoardMenuBar(BoardWindow& board, QMenu& groupsMenu, StatusToolBar& toolBar) {
  // Makes an action in the given menu, names it and connects it with the board as context, so the
  // connection ends when the board is destroyed; the handler runs inside Failures::guard. It
  // returns the action so the caller can hide it or give it a shortcut.
  auto command = [&board](QMenu* menu, const QString& name, const QString& caption,
                          void (BoardWindow::*handler)()) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    QObject::connect(a, &QAction::triggered, &board,
                     [&board, handler] { Failures::guard(&board, [&] { (board.*handler)(); }); });
    return a;
  };
  QMenuBar* bar = board.menuBar();
  // A free function has no tr(), so each caption names the BoardMenuBar context explicitly for
  // translation.
  QMenu* file = bar->addMenu(QCoreApplication::translate("BoardMenuBar", "&File"));
  file->setObjectName(QStringLiteral("menFile"));
  QMenu* settings = file->addMenu(QCoreApplication::translate("BoardMenuBar", "&Settings"));
  settings->setObjectName(QStringLiteral("menSettings"));
  command(settings, QStringLiteral("DatabaseLocation1"),
          QCoreApplication::translate("BoardMenuBar", "Database &Location"),
          &BoardWindow::DatabaseLocation1Click);
  // Hidden entries still exist as named actions on the menu; they are only not shown.
  command(settings, QStringLiteral("Import1"),
          QCoreApplication::translate("BoardMenuBar", "&Import Data"), &BoardWindow::Import1Click)
      ->setVisible(false);
  command(settings, QStringLiteral("menCreateNewDB"),
          QCoreApplication::translate("BoardMenuBar", "Create &new database"),
          &BoardWindow::menCreateNewDBClick);
  //: A hidden command that raises a test failure
  command(settings, QStringLiteral("Exception1"),
          QCoreApplication::translate("BoardMenuBar", "Exception"), &BoardWindow::Exception1Click)
      ->setVisible(false);
  command(settings, QStringLiteral("menCreateConfiurationFile"),
          QCoreApplication::translate("BoardMenuBar", "Create &Configuration File"),
          &BoardWindow::menCreateConfiurationFileClick)
      ->setVisible(false);
  // Off until asked; the menu shows what the desktop will do at the next login.
  QAction* atLogin = settings->addAction(
      QCoreApplication::translate("BoardMenuBar", "&Start Pellora when I log in"));
  atLogin->setObjectName(QStringLiteral("StartAtLogin"));
  atLogin->setCheckable(true);
  // Reads the real setting each time the Settings menu opens, so a change made outside the program
  // shows in the check mark.
  QObject::connect(settings, &QMenu::aboutToShow, atLogin,
                   [atLogin] { atLogin->setChecked(Autostart::isOn()); });
  QObject::connect(atLogin, &QAction::triggered, &board, [atLogin](bool on) {
    const QString failure = Autostart::set(on);
    // The mark follows what Autostart reports after the attempt, not the click, so a failed change
    // leaves it matching the real setting; a non-empty message is the failure to show.
    atLogin->setChecked(Autostart::isOn());
    if (!failure.isEmpty()) Prompts::show(MsgType::Error, MsgButtons::Ok, failure);
  });
  command(file, QStringLiteral("RollCall1"),
          QCoreApplication::translate("BoardMenuBar", "Roll C&all"), &BoardWindow::RollCallClick)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  file->addSeparator();
  command(file, QStringLiteral("Close2"), QCoreApplication::translate("BoardMenuBar", "&Close"),
          &BoardWindow::Close2Click)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  QMenu* view = bar->addMenu(QCoreApplication::translate("BoardMenuBar", "&View"));
  view->setObjectName(QStringLiteral("menView"));
  command(view, QStringLiteral("Refresh1"), QCoreApplication::translate("BoardMenuBar", "&Refresh"),
          &BoardWindow::Refresh1Click)
      ->setShortcut(QKeySequence::Refresh);
  // Find has no board handler and no failure guard. It focuses the search of the first
  // LocalUserPanel found among the board's descendants, and does nothing when there is none.
  QAction* find = view->addAction(QCoreApplication::translate("BoardMenuBar", "&Find User"));
  find->setObjectName(QStringLiteral("FindUser"));
  find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  QObject::connect(find, &QAction::triggered, &board, [&board] {
    if (auto* panel = board.findChild<LocalUserPanel*>()) panel->focusSearch();
  });

  // The groups menu belongs to the caller; adding an existing QMenu to a menu bar does not make
  // the bar its owner.
  bar->addMenu(&groupsMenu);
  // The status menu is parented to the board, which deletes it with itself.
  bar->addMenu(new StatusMenu(toolBar, &board));

  QMenu* messages = bar->addMenu(QCoreApplication::translate("BoardMenuBar", "&Messages"));
  messages->setObjectName(QStringLiteral("menMessages"));
  command(messages, QStringLiteral("NewMessage1"),
          QCoreApplication::translate("BoardMenuBar", "&Write Message"),
          &BoardWindow::NewMessage1Click)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  messages->addSeparator();
  command(messages, QStringLiteral("Home1"),
          QCoreApplication::translate("BoardMenuBar", "&Manage Messages"),
          &BoardWindow::Home1Click);

  QMenu* help = bar->addMenu(QCoreApplication::translate("BoardMenuBar", "&Help"));
  help->setObjectName(QStringLiteral("menHelp"));
  command(help, QStringLiteral("Help2"), QCoreApplication::translate("BoardMenuBar", "&Help"),
          &BoardWindow::Help2Click)
      ->setShortcut(QKeySequence::HelpContents);
  help->addSeparator();
  command(help, QStringLiteral("QuarrowSoftwareWebsite1"),
          QCoreApplication::translate("BoardMenuBar", "Quarrow Software &Website"),
          &BoardWindow::QuarrowSoftwareWebsite1Click);
  command(help, QStringLiteral("Support1"), QCoreApplication::translate("BoardMenuBar", "&Support"),
          &BoardWindow::Support1Click);
  help->addSeparator();
  command(help, QStringLiteral("About1"), QCoreApplication::translate("BoardMenuBar", "&About"),
          &BoardWindow::About1Click);
}
