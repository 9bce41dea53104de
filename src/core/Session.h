#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/board/BackWatch.h"
#include "core/board/BoardFeed.h"
#include "core/data/ErrorLog.h"
#include "core/groups/GroupStore.h"
#include "core/journal/JournalPosition.h"
#include "core/journal/StatusJournal.h"
#include "core/messaging/MessageStore.h"
#include "core/sql/SqlDatabase.h"
#include "core/staff/StaffQueries.h"
#include "core/staff/StateCatalogue.h"
#include "core/status/StatusWriteQueue.h"
#include "core/status/StatusWriter.h"

// One client's hold on the shared file: the connection and its stores, the state
// catalogue, who the local user is, whom the user commands act on, and how far the board
// has read the journal. Lives on the window's thread.
class Session : public QObject {
  Q_OBJECT
 public:
  Session();

  SqlDatabase& db() { return m_db; }
  StaffQueries& staff() { return m_staff; }
  GroupStore& groups() { return m_groups; }
  StatusJournal& journal() { return m_journal; }
  StatusWriter& writer() { return m_writer; }
  // The status changes the user asks for, written on a thread of their own; made on
  // first use.
  StatusWriteQueue& writeQueue();
  // A status change as a click or the status dialog makes it: queued for this database, to
  // land on the writer's thread in order; the board shows it once it has.
  void queueStatusChange(int userId, int stateId, const QDateTime& outTime, const QDateTime& inTime,
                         bool available, const QString& note);
  ErrorLog& errorLog() { return m_errorLog; }
  MessageStore& messages() { return m_messages; }
  // The colleagues the user waits for, as kept for the file the session has open.
  BackWatch& backWatch() {
    m_backWatch.useFile(m_db.location());
    return m_backWatch;
  }

  const StateCatalogue& states() const { return m_states; }
  // Reads the catalogue again; statesChanged follows whether or not that succeeded.
  void loadStates();
  // A catalogue read elsewhere (with the board's lines); statesChanged follows.
  void takeStates(const StateCatalogue& states) {
    m_states = states;
    emit statesChanged();
  }
  // Identity, rights and display group from the account's row.
  void takeLocalUser(const LocalUserRow& row);

  // The logged-on user's name as accounts hold it: trimmed and upper-cased (a-z only).
  QString readLogonName();
  const QString& logonName() const { return m_logonName; }
  // Takes identity, rights and display group from the account's row; nothing changes
  // when there is none.
  void loadLocalUser(const QString& accountName);
  int localUserId() const { return m_localUserId; }
  bool isRegistered() const { return m_localUserId != 0; }
  // The file can be read but not written here: nothing is written, statuses included.
  // A database the office moved away from is never written, whatever its permissions.
  bool isReadOnly() const { return m_readOnly || !m_movedTo.isEmpty(); }
  void setReadOnly(bool on) { m_readOnly = on; }
  // Where the office moved the database this board shows; empty when it did not.
  const QString& movedTo() const { return m_movedTo; }
  void setMovedTo(const QString& location) { m_movedTo = location; }
  // The program's tables the database lacks (a shared file changed by hand): what needs
  // them is not tried, once said.
  bool lacksTable(const QString& table) const {
    return m_missingTables.contains(table, Qt::CaseInsensitive);
  }
  void setMissingTables(const QStringList& tables) { m_missingTables = tables; }
  bool isAdministrator() const { return m_administrator; }
  void setAdministrator(bool on) { m_administrator = on; }
  int displayGroup() const { return m_displayGroup; }
  void setDisplayGroup(int group) { m_displayGroup = group; }
  int userCount() const { return m_userCount; }
  void setUserCount(int count) { m_userCount = count; }

  int selectedUserId() const { return m_selectedUserId; }
  void selectUser(int userId) { m_selectedUserId = userId; }

  // The board's refresh cycle: its lines, and how far it has read the journal.
  BoardFeed& feed() { return m_feed; }
  // Every journal row at or below it was read.
  qint32 lastDeltaId() const { return m_feed.position().settled; }
  const JournalPosition& journalPosition() const { return m_feed.position(); }
  void setJournalPosition(const JournalPosition& p) { m_feed.setPosition(p); }
  const QDateTime& lastRefreshTime() const { return m_lastRefreshTime; }
  void setLastRefreshTime(const QDateTime& t) { m_lastRefreshTime = t; }

 signals:
  void statesChanged();

 private:
  SqlDatabase m_db;
  StatusJournal m_journal{m_db};
  StatusWriter m_writer{m_db};
  StaffQueries m_staff{m_db};
  GroupStore m_groups{m_db};
  ErrorLog m_errorLog{m_db};
  MessageStore m_messages{m_db};
  StateCatalogue m_states;
  BackWatch m_backWatch;

  QString m_logonName;
  int m_localUserId = 0;
  bool m_readOnly = false;
  QString m_movedTo;
  QStringList m_missingTables;
  bool m_administrator = false;
  int m_displayGroup = 0;
  int m_userCount = 0;
  int m_selectedUserId = 0;
  BoardFeed m_feed;
  QDateTime m_lastRefreshTime;
  std::unique_ptr<StatusWriteQueue> m_writeQueue;
};
