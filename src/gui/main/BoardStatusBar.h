#pragma once

#include <QStatusBar>
#include <array>

class QLabel;
class Announcer;
class NoticeBar;

// The five panels under the board: rights, logon name, the local user's status, the time
// of the last update and the count of lines.
class BoardStatusBar : public QStatusBar {
  Q_OBJECT
 public:
  explicit BoardStatusBar(QWidget* parent);
  // Which database the board shows, for the panels' tooltips.
  void showDatabase(const QString& description) { m_database = description; }
  void showBoard(bool administrator, const QString& logonName, const QString& status,
                 const QString& lastUpdate, int count);
  QString panelText(int index) const;
  // Where the notices are shown whole: a row of its own that the window puts above the
  // status bar, since the panels leave a notice no room at the board's own size.
  NoticeBar* noticeBar() const { return m_notice; }
  // A notice: the board is out of date, or a change waits for the file.
  void showOutOfDate(const QString& since);
  // Why the board is out of date: the database that cannot be reached (empty: no such
  // reason), with the engine's words as the notice's tooltip.
  void showUnreachable(const QString& database, const QString& message);
  // A statement waits for another client; `notice` says so (empty: no wait).
  void showWaiting(const QString& notice);
  // Status changes wait for the database to be reachable again.
  void showChangesHeld(bool held, const QString& message);
  // A watched colleague is back, where neither a tray nor the desktop could say so; it
  // stays until the next such notice (the text carries its time) or the user dismisses it.
  void showColleagueBack(const QString& text);
  // Which group the board shows.
  void showGroup(const QString& name);
  QString notice() const;
  // Tells a screen reader of something that happened away from the focus: one's own status
  // set, a new message, a colleague back.
  void announce(const QString& text);
  // What was announced since the board started, oldest first.
  const QStringList& announcements() const { return m_announced; }

 private:
  void updateNotice();
  std::array<QLabel*, 5> m_panels{};
  QLabel* m_group = nullptr;
  NoticeBar* m_notice = nullptr;
  Announcer* m_announcer = nullptr;
  QString m_outOfDate;
  QStringList m_announced;
  QString m_unreachable;
  QString m_unreachableMessage;
  QString m_waiting;
  bool m_held = false;
  QString m_heldMessage;
  QString m_colleagueBack;
  QString m_database;
};
