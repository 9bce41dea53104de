#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class SqlDatabase;
class SqlTransaction;

// How many ids below the newest the journal keeps after every append.
constexpr std::int64_t kJournalKeep = 50;

// The journal can bring a board up to date only while it still holds every row the board
// has not seen: its oldest kept row is at most one above the board's position (or it holds
// nothing newer), and the newest id is not below the position (that means the file was
// replaced). `oldest` is 0 for an empty journal. Both ids must come from one read.
bool CanUseJournal(std::int32_t lastDeltaId, std::uint32_t newest, std::uint32_t oldest);

// Every CR LF pair becomes one blank, so a note as the file keeps it shows on one line.
QString NoteOnOneLine(const QString& note);

// The state of a journal row that tells of a deleted user: a board drops the user's lines.
// A client that does not know the marker finds no such state in its catalogue and shows
// the line as "Unknown" until its next full rebuild, as for any state it lacks.
constexpr int kUserDeletedState = -1;

// One status change as the journal tells it.
struct JournalRow {
  int userId = 0;
  int stateId = 0;
  QString note;
  qint32 id = 0;
};

// The change journal (StateDelta): the newest id and the rows after a board's position.
class StatusJournal {
 public:
  explicit StatusJournal(SqlDatabase& db) : m_db(db) {}
  // The newest id, 0 for an empty journal.
  quint32 newestId();
  // The oldest id still kept, 0 for an empty journal.
  quint32 oldestId();
  // Every row above `lastDeltaId`, oldest first.
  std::vector<JournalRow> rowsAfter(qint32 lastDeltaId);
  // The ids of every row kept, oldest first.
  std::vector<qint32> ids();
  // Appends a row as the last step of `tx`, trims the journal to the newest ids it keeps
  // (where the engine does not trim by itself) and commits.
  void appendAndCommit(SqlTransaction& tx, int userId, int stateId, const QString& note);

 private:
  SqlDatabase& m_db;
};
