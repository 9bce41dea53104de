#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "core/groups/GroupStore.h"
#include "core/journal/JournalPosition.h"
#include "core/journal/StatusJournal.h"
#include "core/messaging/MessageStore.h"
#include "core/platform/FileIdentity.h"
#include "core/staff/StaffQueries.h"
#include "core/staff/StateCatalogue.h"

class SqlDatabase;

// A cheap fingerprint of the groups: a refresh rebuilds the Groups menu when it changes.
struct GroupsSignature {
  qint64 count = 0;
  qint64 maxId = -1;
  bool operator==(const GroupsSignature&) const = default;
};
GroupsSignature SignatureOf(const std::vector<Group>& groups);

// What a board asks of a refresh.
struct BoardRequest {
  JournalPosition journal;
  int displayGroup = 0;
  int localUserId = 0;
  bool full = false;  // the whole listing, whatever the journal holds
  // The file the board's lines came from; another file is read whole.
  std::optional<FileIdentity> boardFile;
  std::vector<int> watched;  // colleagues the user waits for, read wherever their groups
  // The state catalogue too, read with the lines (a board without a window connection).
  bool withStates = false;
  // The local user found by account name, in the same read: the lines are then of their
  // display group (as the user last chose it) when they have a row.
  QString logonName{};
  // Whether this client may write here, asked with the read.
  bool withWriteAccess = false;
  // The local user's messages too, so the check for new ones after a refresh reads nothing.
  bool withInbox = false;
};

// What a refresh read, all of it from one state of the file.
struct BoardSnapshot {
  bool full = false;  // `lines` is the whole board; otherwise `rows` brings it up to date
  quint32 newest = 0;
  JournalPosition position;  // the board's journal position once it shows this
  std::vector<StaffLine> lines;
  std::vector<JournalRow> rows;
  std::vector<int> rowUsersInGroup;  // users of `rows` who belong to the displayed group
  // Their times as their rows hold them now: journal rows do not carry them.
  std::vector<std::pair<int, LineTimes>> rowTimes;
  std::optional<std::pair<int, QString>> localState;
  QString localName;
  std::vector<int> watchedAsked;       // the request's `watched`
  std::vector<StaffLine> watchedRows;  // theirs as they are now; a deleted user has none
  std::vector<Group> groups;           // by name, as the Groups menu lists them
  std::optional<FileIdentity> file;    // the file it was read from
  // Triggers and views on the program's tables: a colleague may add them at any time.
  QStringList foreignCode;
  // Where the office moved this database to; empty while it was not moved.
  QString movedTo;
  std::optional<StateCatalogue> states;  // when the request asked for them
  // When the request named a logon: their row; none when the account has none.
  std::optional<LocalUserRow> localUser;
  std::optional<bool> canWrite;  // when the request asked
  // When the request asked and the messages could be read.
  std::optional<Inbox> inbox;
};

// Reads a refresh in one read transaction: the journal rows above the board's position
// while the journal still holds every one of them (its oldest kept row at most one above
// the position), otherwise the whole listing. A journal that cannot be read also gives
// the whole listing.
BoardSnapshot ReadBoard(SqlDatabase& db, const BoardRequest& request);

Q_DECLARE_METATYPE(BoardRequest)
Q_DECLARE_METATYPE(BoardSnapshot)
