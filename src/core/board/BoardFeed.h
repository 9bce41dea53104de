#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/board/BoardModel.h"
#include "core/board/BoardReader.h"
#include "core/journal/JournalPosition.h"
#include "core/staff/StateCatalogue.h"

class AppError;
class BackgroundReader;

// The one refresh cycle of a board: keeps a model up to date from the database. Reads run
// on the background reader's thread and connection (a read of the user's own may run on a
// connection it is handed); either way a read brings the journal rows after the position,
// or the whole listing when the journal cannot. It keeps the position, the file the lines
// came from, the reads that wait for the one under way, and hears a server's pushes: a
// push reads the journal, a lost push marks the board out of date and a restored one reads
// it whole. Presenters only show what it says. Lives on the window's thread.
class BoardFeed : public QObject {
  Q_OBJECT
 public:
  explicit BoardFeed(QObject* parent = nullptr);
  ~BoardFeed() override;

  BoardModel& model() { return m_model; }
  const BoardModel& model() const { return m_model; }
  // The catalogue the lines are shown with: the one read with the lines when the request
  // asks for it, otherwise the one lent here.
  const StateCatalogue& states() const { return m_lent ? *m_lent : m_states; }
  void showWith(const StateCatalogue& states) { m_lent = &states; }
  // A catalogue read with the lines goes here before they are shown (to the lender).
  void setTakeStates(std::function<void(const StateCatalogue&)> take) {
    m_takeStates = std::move(take);
  }
  // A feed that writes nothing to the database (before the first read).
  void setReadOnly(bool on);
  // What a read asks for besides the position and the file (group, local user, watched
  // colleagues, the catalogue): asked before every read.
  void setAsk(std::function<BoardRequest()> ask) { m_ask = std::move(ask); }
  // Looks at a snapshot before the model takes it: false reads the board whole instead; an
  // AppError it throws fails the read.
  void setVet(std::function<bool(const BoardSnapshot&)> vet) { m_vet = std::move(vet); }
  // While this says so, a snapshot read in the background waits (the window's own
  // connection is inside a wait for a lock, which runs the window's events).
  void setHold(std::function<bool()> hold) { m_hold = std::move(hold); }

  const JournalPosition& position() const { return m_position; }
  void setPosition(const JournalPosition& p) { m_position = p; }

  // Reads `location` on the reader's thread. While a read is under way, once it has ended;
  // a read of the whole board asked meanwhile wins.
  void readInBackground(const QString& location, bool full);
  // Reads for the user's own action, on the reader's thread, and waits for it while the
  // window's events run (`waiting` says so when it takes longer than a moment); the model
  // then shows it. `more` adds the logon, write access and catalogue to the read. A
  // background read under way began before it and is read again rather than shown. None
  // when the application quit meanwhile, or when a read of the user's own is under way
  // already (the whole board is read again after it). A failure is thrown.
  std::optional<BoardSnapshot> readForUser(const QString& location, bool full,
                                           const BoardRequest& more = {});
  bool isReading() const;
  // A snapshot is being read for the user or going into the model (which may let the
  // window's events run).
  bool isApplying() const { return m_applying || m_awaiting; }
  bool isListening() const;
  // Reads on the reader's thread that have read the database (any thread may ask).
  int backgroundReadsDone() const;

  // When the lines were last brought up to date; invalid before the first read.
  const QDateTime& upToDateAt() const { return m_upToDateAt; }
  bool isUpToDate() const { return m_upToDate; }
  // The board is no longer known to be current (a failure met elsewhere).
  void markOutOfDate() { m_upToDate = false; }

 signals:
  // The model shows the snapshot (its lines have moved into the model).
  void shown(const BoardSnapshot& s);
  // A background read failed; the lines stay as they were.
  void failed(const AppError& e);
  // A background read has ended: `shown` when it brought the lines up to date.
  void backgroundDone(bool shown);
  // The connection that hears the pushes was lost: the board is out of date until it is
  // back and read whole.
  void pushLost(const QString& message);
  // A read of the user's own has waited longer than a moment (true), or has ended (false).
  void waiting(bool on);

 private:
  BackgroundReader& reader();
  BoardRequest request(bool full) const;
  // False when the snapshot cannot bring the lines up to date: the whole board is read.
  // The lines move into the model; the rest of the snapshot stays.
  bool apply(BoardSnapshot& s, const QString& location);
  // Runs `r` on the reader's thread and waits for it; none when the application quit.
  std::optional<BoardSnapshot> await(const BoardRequest& r);
  bool held() const;
  void onSnapshot(const BoardSnapshot& s);
  void onFailed(const AppError& e);
  void start(bool full);
  void readPending();
  void useLocation(const QString& location);

  BoardModel m_model;
  StateCatalogue m_states;
  const StateCatalogue* m_lent = nullptr;
  std::function<BoardRequest()> m_ask;
  std::function<bool(const BoardSnapshot&)> m_vet;
  std::function<bool()> m_hold;
  std::function<void(const StateCatalogue&)> m_takeStates;
  JournalPosition m_position;
  std::optional<FileIdentity> m_boardFile;  // the file the lines came from
  QString m_location;                       // of the read under way or last done
  bool m_readOnly = false;
  bool m_applying = false;
  bool m_awaiting = false;     // a read of the user's own is under way
  bool m_fullNext = false;     // another database: its first read is whole
  bool m_pending = false;      // a read was asked while one was under way
  bool m_fullPending = false;  // the same, of the whole board
  QString m_pendingLocation;   // where the newest such ask pointed
  // The background read under way began before a read here was shown.
  bool m_inFlightIsStale = false;
  QDateTime m_upToDateAt;
  bool m_upToDate = false;
  std::unique_ptr<BackgroundReader> m_reader;  // made on the first background read
};
