#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

#include "core/board/BoardReader.h"

class AppError;
struct BackNotice;
class BoardStatusBar;
class LocalUserPanel;
class Session;
class BoardFeed;
class BoardModel;
struct Group;
struct StateImages;

// Shows what the session's board feed reads, and says when it reads. A timed refresh (the
// once-a-second timer acts every fifty seconds) reads on the feed's thread; a refresh that
// follows the user's own action reads at once. Either way one read gives the journal rows or
// the whole listing, the local user's state and name, and the groups.
class BoardRefresher : public QObject {
  Q_OBJECT
 public:
  // Hearing the database's pushes now.
  bool isListening() const;
  int backgroundReadsDone() const;
  BoardRefresher(Session& session, const StateImages& images, BoardModel& model,
                 LocalUserPanel& panel, BoardStatusBar& statusBar, QObject* parent);

  void UpdateUserListFull();
  // The whole board with everything a refresh of the user's own takes along: the local
  // user found by `logonName` (whose display group the lines are of), the write access and
  // the catalogue. None when the application quit meanwhile or such a read is under way.
  std::optional<BoardSnapshot> RefreshAll(const QString& logonName);
  void UpdateUserListDelta();
  void RefreshUserList();
  void RefreshTimerTimer();
  void UpdateStatusBar();
  QTimer& timer() { return m_timer; }
  // A refresh is filling the list (which lets the window's events run meanwhile).
  bool isRefreshing() const;
  // Since when the board has been out of date (its last good refresh); invalid while it
  // is up to date.
  QDateTime outOfDateSince() const;

  // A failure of a timed refresh or of the start-up. The same failure again is reported
  // once only, until the user acts or the failure changes; meanwhile the status bar says
  // since when the board is out of date.
  void reportFailure(const QString& senderType, const AppError& e);
  // A failure of the step that follows a refresh (the new-message check), at a timed
  // refresh or at the start-up: reported by the same rule, once until the user acts, the
  // failure changes or the step succeeds. The board itself is not out of date.
  void reportStepFailure(const QString& senderType, const AppError& e);
  // The database cannot be reached: no box (it would outlive the outage), the status bar
  // says since when the board is out of date and why; the board catches up by itself.
  void showUnreachable(const AppError& e);
  // The local user's messages as the last refresh read them; none when it could not.
  const std::optional<Inbox>& lastInbox() const { return m_lastInbox; }
  // Shows the local user again as last read, with a status change of theirs that waits.
  void showLocalUserAgain() { showLocalUser(m_localState, m_localName); }
  // The user asked for a refresh: the next failure is reported whatever it is.
  void userActed() {
    m_lastFailure.clear();
    m_lastStepFailure.clear();
  }
  // Runs after every timed refresh that brought the board up to date, while the timer is
  // still stopped; its failure goes to the application-wide handler.
  void setAfterTimedRefresh(std::function<void()> step) { m_afterTimedRefresh = std::move(step); }
  // Told of every watched colleague a refresh found back, of whatever kind the refresh.
  void setOnColleagueBack(std::function<void(const BackNotice&)> tell) {
    m_onColleagueBack = std::move(tell);
  }
  // The warning about the triggers and views a file holds on the program's tables, once
  // per file in a session: empty when it holds none or was named before.
  QString foreignCodeWarningOnce(const std::optional<FileIdentity>& file, const QStringList& code);

 signals:
  // A timed refresh is about to read the file.
  void timedRefresh();
  // A timed refresh has ended, well or not.
  void timedRefreshDone();
  // The groups as the last refresh read them.
  void groupsRead(const std::vector<Group>& groups);
  // A read of the database brought the board up to date: it can be reached.
  void reachable();
  // A read found the note of a move in the database: the office has moved elsewhere. The
  // board is read-only from then on.
  void moved();

 private:
  BoardFeed& feed();
  void onShown(const BoardSnapshot& s);
  void onBackgroundDone(bool shown);
  std::optional<BoardSnapshot> readNow(bool full, const BoardRequest& more = {});
  void showLocalUser(const std::optional<std::pair<int, QString>>& state, const QString& name);
  void markUpToDate();
  void markOutOfDate();

  Session& m_session;
  const StateImages& m_images;
  BoardModel& m_model;
  LocalUserPanel& m_panel;
  BoardStatusBar& m_statusBar;
  QString m_ownStatusShown;
  QTimer m_timer;
  QString m_lastFailure;      // origin of the failure reported last
  QString m_lastStepFailure;  // the same for the step after a refresh
  QDateTime m_upToDateAt;
  bool m_outOfDate = false;
  std::function<void()> m_afterTimedRefresh;
  std::function<void(const BackNotice&)> m_onColleagueBack;
  std::vector<FileIdentity> m_codeNamed;                // files whose code was named
  std::optional<std::pair<int, QString>> m_localState;  // the local user as last read
  QString m_localName;
  std::optional<Inbox> m_lastInbox;
};
