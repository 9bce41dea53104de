#pragma once

#include <QObject>
#include <functional>

#include "gui/main/UserMenu.h"

class BoardModel;
class BoardStatusBar;
class QWidget;
class Session;
class StaffListView;
class TrayControl;
struct BackNotice;

// Watching colleagues: the user menu's watch entries, the notice that a watched colleague
// is back, and a clicked notice that brings the board up on the colleague's line.
class WatchCommands {
 public:
  struct Board {
    QWidget& window;
    BoardModel& model;
    StaffListView& list;
    BoardStatusBar& statusBar;
    TrayControl& tray;
  };
  WatchCommands(Session& session, Board board);

  // Every notice goes through one function: by default the tray (its message, else the
  // desktop's notification service), else the status bar; a test may put its own.
  using BackNotifier = std::function<void(const BackNotice&)>;
  void setBackNotifier(BackNotifier notify) { m_notify = std::move(notify); }
  void notify(const BackNotice& notice);
  // The desktop could not show a notice the tray took: the status bar tells it, until the
  // colleague is away again or no longer on the board.
  void tellInStatusBar(int userId, const QString& text);

  void watchClicked(int userId, bool on);
  void keepWatchingClicked(int userId, bool keep);
  void showColleague(int userId);
  // What the user menu shows for the person it opens on.
  UserMenu::Person person(int userId) const;

 private:
  Session& m_session;
  Board m_board;
  BackNotifier m_notify;
  int m_toldBack = 0;  // whose return the status bar tells
  QObject m_context;   // the model's signals reach this object only while it lives
  void forgetBackWhenAway();
};
