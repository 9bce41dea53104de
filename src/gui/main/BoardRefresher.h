#pragma once

#include <QObject>
#include <QTimer>

class BoardStatusBar;
class LocalUserPanel;
class Session;
class StaffListView;
struct StateImages;

// Keeps the board up to date: the full rebuild, the journal pass, the choice between
// them, the once-a-second timer that refreshes every fifty seconds, and the local user's
// panel and status bar.
class BoardRefresher : public QObject {
  Q_OBJECT
 public:
  BoardRefresher(Session& session, const StateImages& images, StaffListView& list,
                 LocalUserPanel& panel, BoardStatusBar& statusBar, QObject* parent);

  void UpdateUserListFull();
  void UpdateUserListDelta();
  void RefreshUserList();
  void RefreshTimerTimer();
  void UpdateStatusBar();
  QTimer& timer() { return m_timer; }

 signals:
  // A timed refresh is about to read the file.
  void timedRefresh();

 private:
  Session& m_session;
  const StateImages& m_images;
  StaffListView& m_list;
  LocalUserPanel& m_panel;
  BoardStatusBar& m_statusBar;
  QTimer m_timer;
  bool m_refreshing = false;
};
