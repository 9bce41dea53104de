#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "core/board/BackgroundReader.h"
#include "core/board/BoardModel.h"
#include "core/board/JournalPosition.h"
#include "core/board/StateCatalogue.h"

// Keeps a read-only board's model up to date, for a wall screen: every read runs on the
// reader's own thread and connection, so nothing is ever written and the window never
// waits on the database. Reads as a board does (the journal, then the whole listing when it
// must), once `kPollSecs` have passed and at once when a server pushes a change. A failure
// is kept as text for the screen and tried again after `kRetrySecs`. Lives on the window's
// thread; tick() drives it (once a second).
class WallFeed : public QObject {
  Q_OBJECT
 public:
  static constexpr int kPollSecs = 50;
  static constexpr int kRetrySecs = 10;

  // `location` is asked again before every read: the setting may be made meanwhile. An empty
  // group name shows everyone.
  WallFeed(std::function<QString()> location, QString groupName, QObject* parent = nullptr);

  BoardModel& model() { return m_model; }
  const StateCatalogue& states() const { return m_states; }

  // The group shown, by name ("Everyone" until the first read).
  QString groupTitle() const { return m_groupTitle; }
  // What stops the board being read now; empty while all is well.
  const QString& fault() const { return m_fault; }
  // When the lines were last known to be current; invalid before the first read.
  const QDateTime& upToDateAt() const { return m_upToDateAt; }
  bool isUpToDate() const { return m_upToDate; }
  bool hasRead() const { return m_upToDateAt.isValid(); }
  bool isReading() const { return m_reader.isReading(); }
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
  void startRead(bool full);
  void onSnapshot(const BoardSnapshot& s);
  void onFailed(const QString& message);
  // False when the snapshot cannot bring the lines up to date: the whole listing is read.
  bool apply(BoardSnapshot s);
  bool resolveGroup(const std::vector<Group>& groups);
  void readPending();

  std::function<QString()> m_location;
  QString m_groupName;
  QString m_groupTitle;
  std::optional<int> m_groupId;  // none until the named group is found
  BoardModel m_model;
  StateCatalogue m_states;
  BackgroundReader m_reader;
  QString m_readLocation;  // the location of the read under way or last done
  JournalPosition m_journal;
  std::optional<FileIdentity> m_boardFile;
  QString m_fault;
  QDateTime m_upToDateAt;
  bool m_upToDate = false;
  QDateTime m_lastAttempt;
  bool m_pending = false;
  bool m_fullPending = false;
};
