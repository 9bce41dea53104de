#include "core/board/BoardFeed.h"

#include <QEventLoop>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include "core/board/BackgroundReader.h"
#include "core/board/ShowSnapshot.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"

namespace {
constexpr int kHoldRetryMs = 50;
// A read of the user's own that takes longer than this says that it waits.
constexpr int kWaitNoticeMs = 300;
}  // namespace

BoardFeed::BoardFeed(QObject* parent) : QObject(parent), m_model(this) {}

BoardFeed::~BoardFeed() = default;

void BoardFeed::setReadOnly(bool on) {
  m_readOnly = on;
  if (m_reader) m_reader->setReadOnly(on);
}

BackgroundReader& BoardFeed::reader() {
  if (m_reader) return *m_reader;
  m_reader = std::make_unique<BackgroundReader>();
  m_reader->setReadOnly(m_readOnly);
  connect(m_reader.get(), &BackgroundReader::snapshotRead, this, &BoardFeed::onSnapshot);
  connect(m_reader.get(), &BackgroundReader::readFailed, this, &BoardFeed::onFailed);
  // A server tells of every change as it commits: the journal is read at once.
  connect(m_reader.get(), &BackgroundReader::pushed, this,
          [this] { readInBackground(m_location, false); });
  connect(m_reader.get(), &BackgroundReader::pushLost, this, [this](const QString& message) {
    m_upToDate = false;
    emit pushLost(message);
  });
  // What was pushed while the connection was away is lost: the whole board is read.
  connect(m_reader.get(), &BackgroundReader::pushRestored, this,
          [this] { readInBackground(m_location, true); });
  return *m_reader;
}

bool BoardFeed::isReading() const {
  return m_reader && m_reader->isReading();
}

bool BoardFeed::isListening() const {
  return m_reader && m_reader->isListening();
}

int BoardFeed::backgroundReadsDone() const {
  return m_reader ? m_reader->readsDone() : 0;
}

void BoardFeed::useLocation(const QString& location) {
  if (location == m_location) return;
  // Another database: nothing of the old one's position holds.
  if (!m_location.isEmpty()) {
    m_position = {};
    m_boardFile.reset();
    m_fullNext = true;
  }
  m_location = location;
}

BoardRequest BoardFeed::request(bool full) const {
  BoardRequest r = m_ask ? m_ask() : BoardRequest{};
  r.journal = m_position;
  r.boardFile = m_boardFile;
  r.full = r.full || full || m_fullNext;
  return r;
}

void BoardFeed::readInBackground(const QString& location, bool full) {
  if (isReading() || m_applying) {
    // Once the read under way has ended; a push lost meanwhile is read whole.
    (full ? m_fullPending : m_pending) = true;
    m_pendingLocation = location;
    return;
  }
  useLocation(location);
  start(full);
}

void BoardFeed::start(bool full) {
  reader().read(m_location, request(full));
}

std::optional<BoardSnapshot> BoardFeed::readForUser(const QString& location, bool full,
                                                    const BoardRequest& more) {
  if (m_awaiting || m_applying) {
    // What it would have shown (another group, perhaps) follows the read under way.
    m_fullPending = true;
    return std::nullopt;
  }
  m_awaiting = true;
  const auto over = qScopeGuard([this] {
    m_awaiting = false;
    // Pushes and asks that came meanwhile are read now.
    QTimer::singleShot(0, this, [this] { readPending(); });
  });
  // A background read under way may have read the database before this read: shown after
  // it, it would take the board back (a status just set showing the one before).
  if (isReading()) m_inFlightIsStale = true;
  useLocation(location);
  const auto asked = [&](bool whole) {
    BoardRequest r = request(whole);
    r.logonName = more.logonName;
    r.withWriteAccess = more.withWriteAccess;
    r.withStates = r.withStates || more.withStates;
    return r;
  };
  std::optional<BoardSnapshot> s = await(asked(full));
  if (s && !apply(*s, m_location)) {
    s = await(asked(true));
    if (s) apply(*s, m_location);
  }
  return s;
}

std::optional<BoardSnapshot> BoardFeed::await(const BoardRequest& r) {
  // Shared with the answer, which may come after this wait ended for the application's quit.
  struct Answer {
    std::optional<BoardSnapshot> snapshot;
    std::optional<AppError> failure;
    bool over = false;
    QPointer<QEventLoop> loop;
  };
  const auto answer = std::make_shared<Answer>();
  QEventLoop loop;
  answer->loop = &loop;
  reader().readFor(
      m_location, r,
      [answer](const BoardSnapshot& s) {
        answer->snapshot = s;
        answer->over = true;
        if (answer->loop) answer->loop->quit();
      },
      [answer](const AppError& e) {
        answer->failure = e;
        answer->over = true;
        if (answer->loop) answer->loop->quit();
      });
  QTimer notice;
  notice.setSingleShot(true);
  bool told = false;
  connect(&notice, &QTimer::timeout, this, [this, &told] {
    told = true;
    emit waiting(true);
  });
  notice.start(kWaitNoticeMs);
  if (!answer->over) loop.exec();
  notice.stop();
  if (told) emit waiting(false);
  if (answer->failure) throw *answer->failure;
  return std::move(answer->snapshot);
}

bool BoardFeed::apply(BoardSnapshot& s, const QString& location) {
  if (m_vet && !m_vet(s)) return false;
  if (s.full) m_fullNext = false;
  if (s.states) {
    if (m_takeStates)
      m_takeStates(*s.states);
    else
      m_states = *s.states;
  }
  {
    m_applying = true;
    const auto done = qScopeGuard([this] { m_applying = false; });
    if (!ShowSnapshot(m_model, s, states())) return false;
  }
  m_position = s.position;
  m_boardFile = s.file;
  m_upToDateAt = Clock::now();
  m_upToDate = true;
  // A database that pushes its changes is listened to; the reader asks the engine.
  reader().watch(location);
  emit shown(s);
  return true;
}

bool BoardFeed::held() const {
  // A read of the user's own under way is shown first; what the background read brought
  // follows it.
  return m_awaiting || (m_hold && m_hold());
}

void BoardFeed::onSnapshot(const BoardSnapshot& s) {
  if (held()) {
    QTimer::singleShot(kHoldRetryMs, this, [this, s] { onSnapshot(s); });
    return;
  }
  if (m_applying) {
    // A read of the user's own is filling the list with what is newer.
    emit backgroundDone(false);
    return;
  }
  if (m_inFlightIsStale) {
    // Perhaps older than what the board shows: read again rather than lose what it brought.
    m_inFlightIsStale = false;
    start(false);
    return;
  }
  bool shownNow = false;
  try {
    BoardSnapshot shown = s;
    shownNow = apply(shown, m_location);
  } catch (const AppError& e) {
    onFailed(e);
    return;
  }
  if (!shownNow) {
    start(true);
    return;
  }
  emit backgroundDone(true);
  readPending();
}

void BoardFeed::onFailed(const AppError& e) {
  if (held()) {
    QTimer::singleShot(kHoldRetryMs, this, [this, e] { onFailed(e); });
    return;
  }
  m_inFlightIsStale = false;
  m_upToDate = false;
  emit failed(e);
  // What waits is read once a read succeeds again.
  emit backgroundDone(false);
}

void BoardFeed::readPending() {
  if (isReading() || m_applying) return;
  // Where the newest ask pointed: another location is read whole (useLocation).
  if ((m_fullPending || m_pending) && !m_pendingLocation.isEmpty()) useLocation(m_pendingLocation);
  m_pendingLocation.clear();
  if (m_fullPending) {
    m_fullPending = m_pending = false;
    start(true);
  } else if (m_pending) {
    m_pending = false;
    start(false);
  }
}
