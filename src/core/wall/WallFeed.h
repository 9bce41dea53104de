#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "core/board/BoardFeed.h"

// A read-only board for a wall screen, fed by a board feed of its own: every read runs on
// the feed's thread and connection, so nothing is ever written and the window never waits
// on the database. Reads once `kPollSecs` have passed (the feed reads at once when a server
// pushes a change) and finds its group by name. A failure is kept as text for the screen
// and tried again after `kRetrySecs`. Lives on the window's thread; tick() drives it (once
// a second).
class WallFeed : public QObject {
  Q_OBJECT
 public:
  static constexpr int kPollSecs = 50;
  static constexpr int kRetrySecs = 10;

  // `location` is asked again before every read: the setting may be made meanwhile. An empty
  // group name shows everyone.
  WallFeed(std::function<QString()> location, QString groupName, QObject* parent = nullptr);

  BoardModel& model() { return m_feed.model(); }
  const StateCatalogue& states() const { return m_feed.states(); }

  // The group shown, by name ("Everyone" until the first read).
  QString groupTitle() const { return m_groupTitle; }
  // What stops the board being read now; empty while all is well.
  const QString& fault() const { return m_fault; }
  // When the lines were last known to be current; invalid before the first read.
  const QDateTime& upToDateAt() const { return m_feed.upToDateAt(); }
  bool isUpToDate() const { return m_feed.isUpToDate(); }
  bool hasRead() const { return m_feed.upToDateAt().isValid(); }
  bool isReading() const { return m_feed.isReading(); }
  // When the next timed read is due.
  QDateTime nextReadAt() const;

  // Reads now unless a read is under way (then once it has ended).
  void readNow();
  // Reads when the time has come, and works the Back texts out again.
  void tick();
  // A failure met elsewhere, shown like a failed read until the next read succeeds.
  void showFault(const QString& text);

 signals:
  // The fault, the group or the up-to-date mark changed; the lines tell through the model.
  void stateChanged();
  // A read has ended, well or not.
  void readDone();

 private:
  void startRead();
  void onFailed(const QString& message);
  // False when the lines read were not the group's: the whole listing is read again.
  bool vet(const BoardSnapshot& s);
  bool resolveGroup(const std::vector<Group>& groups);

  std::function<QString()> m_location;
  QString m_groupName;
  QString m_groupTitle;
  std::optional<int> m_groupId;  // none until the named group is found
  BoardFeed m_feed;
  QString m_fault;
  QDateTime m_lastAttempt;
};
