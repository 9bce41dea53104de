#include "core/status/StatusWriteQueue.h"

#include <algorithm>

#include "core/platform/AppError.h"
#include "core/sql/SqlDatabase.h"
#include "core/status/StatusWriter.h"

namespace {
// After a try that gave up on a busy database, a short pause before the next.
constexpr int kBusyPauseMs = 20;
}  // namespace

StatusWriteQueue::StatusWriteQueue(QObject* parent)
    : QObject(parent), m_worker(QStringLiteral("StatusWriter")) {
  qRegisterMetaType<StatusChange>();
  SqlDatabase::WaitHooks hooks;
  hooks.started = [this] { setWaiting(true); };
  m_worker.db().setWaitHooks(std::move(hooks));
  // A client at rest holds no writer's connection.
  m_worker.setIdleCloseMs(10000);
}

StatusWriteQueue::~StatusWriteQueue() {
  // The worker's end cancels a wait under way; nothing is told after this.
  m_stopping = true;
}

void StatusWriteQueue::setOutboxFile(const QString& path) {
  const std::lock_guard lock(m_mutex);
  m_outbox = StatusOutbox(path);
  // What an earlier run kept waits here until its location is opened.
  m_damagedOutbox.clear();
  m_others = m_outbox.load(&m_damagedOutbox);
}

void StatusWriteQueue::enqueue(const QString& location, const StatusChange& change) {
  ++m_pending;
  {
    const std::lock_guard lock(m_mutex);
    // While the database cannot be reached, the newest change of a user wins over one of
    // theirs that was not sent yet. A busy database keeps every change: each lands in turn.
    if (m_holding) {
      const auto before = m_items.size();
      m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                   [&](const Item& i) {
                                     return i.seq != m_inFlight && i.kept.location == location &&
                                            i.kept.change.userId == change.userId;
                                   }),
                    m_items.end());
      m_pending -= static_cast<int>(before - m_items.size());
    }
    Item item{m_nextSeq++, {location, change}, false};
    const auto own = m_ownRows.find({location, change.userId});
    if (own != m_ownRows.end())
      item.kept.change.journalSeen = std::max(item.kept.change.journalSeen, own->second);
    m_items.push_back(std::move(item));
    saveLocked();
  }
  kick();
  emit queueChanged();
}

void StatusWriteQueue::resumeKept(const QString& location, int localUserId, bool administrator) {
  std::vector<StatusChange> refused;
  {
    const std::lock_guard lock(m_mutex);
    auto it =
        std::stable_partition(m_others.begin(), m_others.end(),
                              [&](const StatusOutbox::Kept& k) { return k.location != location; });
    for (auto k = it; k != m_others.end(); ++k) {
      if (!administrator && k->change.userId != localUserId) {
        refused.push_back(k->change);
        continue;
      }
      m_items.push_back(Item{m_nextSeq++, *k, true});
      ++m_pending;
    }
    m_others.erase(it, m_others.end());
    if (!refused.empty()) saveLocked();
  }
  kick();
  for (const StatusChange& change : refused) emit notSent(change);
}

void StatusWriteQueue::relocate(const QString& from, const QString& to) {
  {
    const std::lock_guard lock(m_mutex);
    for (Item& i : m_items)
      if (i.kept.location == from) i.kept.location = to;
    for (StatusOutbox::Kept& k : m_others)
      if (k.location == from) k.location = to;
    saveLocked();
  }
  kick();
}

std::optional<StatusChange> StatusWriteQueue::pendingFor(int userId) const {
  const std::lock_guard lock(m_mutex);
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
    if (it->kept.change.userId == userId) return it->kept.change;
  return std::nullopt;
}

void StatusWriteQueue::retryNow() {
  kick();
}

void StatusWriteQueue::kick() {
  if (!m_pumpPosted.exchange(true)) m_worker.post([this] { pump(); });
}

void StatusWriteQueue::saveLocked() {
  if (m_outbox.path().isEmpty()) return;
  std::vector<StatusOutbox::Kept> all = m_others;
  for (const Item& i : m_items) all.push_back(i.kept);
  m_saved = m_outbox.save(all);
}

void StatusWriteQueue::ownRowLanded(const QString& location, int userId, qint64 id) {
  if (id <= 0) return;
  qint64& newest = m_ownRows[{location, userId}];
  newest = std::max(newest, id);
  // A change kept from an earlier run was made before it, and stays judged by its own.
  for (Item& i : m_items)
    if (!i.fromEarlierRun && i.kept.location == location && i.kept.change.userId == userId)
      i.kept.change.journalSeen = std::max(i.kept.change.journalSeen, newest);
}

void StatusWriteQueue::finish(quint64 seq) {
  m_items.erase(
      std::remove_if(m_items.begin(), m_items.end(), [seq](const Item& i) { return i.seq == seq; }),
      m_items.end());
  saveLocked();
}

void StatusWriteQueue::told(const std::function<void()>& f) {
  QMetaObject::invokeMethod(this, [this, f] {
    --m_pending;
    f();
    emit queueChanged();
  });
}

void StatusWriteQueue::pump() {
  m_pumpPosted = false;
  ++m_pauseGen;  // a pause under way is over
  Item item;
  {
    const std::lock_guard lock(m_mutex);
    if (m_stopping || m_items.empty()) return;
    item = m_items.front();
    m_inFlight = item.seq;
  }
  AppError failure{QString()};
  qint64 drawn = 0;
  const Outcome outcome = write(item, &failure, &drawn);
  const std::lock_guard lock(m_mutex);
  m_inFlight = 0;
  if (m_stopping) return;
  const StatusChange change = item.kept.change;
  const auto tryAgainAfter = [this](int ms) {
    m_pauseMs = ms;
    const quint64 gen = m_pauseGen;
    m_worker.postAfter(ms, [this, gen] {
      if (gen == m_pauseGen) pump();
    });
  };
  switch (outcome) {
    case Outcome::Busy:
      ++m_retries;
      tryAgainAfter(kBusyPauseMs);
      return;
    case Outcome::Unreachable:
      m_holding = true;
      setWaiting(false);
      setHeld(true, failure.message());
      tryAgainAfter(m_pauseMs < m_firstPauseMs ? m_firstPauseMs.load()
                                               : std::min(m_pauseMs * 2, m_longestPauseMs.load()));
      return;
    default:
      break;
  }
  // The try has ended: the change landed or was given up.
  m_pauseMs = 0;
  m_holding = false;
  setWaiting(false);
  // Before the queue tells the change's end: a window that sees the queue empty must not
  // still say a change waits for the database.
  setHeld(false, QString());
  if (outcome == Outcome::Landed) ownRowLanded(item.kept.location, change.userId, drawn);
  finish(item.seq);
  switch (outcome) {
    case Outcome::Overtaken:
      told([this, change] { emit overtaken(change); });
      break;
    case Outcome::Refused:
      told([this, change, failure] {
        emit failed(change, failure.message(), failure.origin(), failure.typeName());
      });
      break;
    default:
      told([this, change] { emit landed(change); });
      break;
  }
  if (!m_items.empty()) kick();
}

StatusWriteQueue::Outcome StatusWriteQueue::write(const Item& item, AppError* failure,
                                                  qint64* drawn) {
  const StatusChange& c = item.kept.change;
  try {
    // The write itself follows a file replaced under the path and refuses a deleted one,
    // so a change never lands in a file nobody reads.
    m_worker.follow(item.kept.location);
    m_worker.db().setBusyTimeoutMs(m_tryLimitMs);
    StatusWriter writer(m_worker.db());
    if (item.fromEarlierRun) switch (writer.checkKept(c)) {
        case StatusWriter::Kept::Landed:
          return Outcome::AlreadyLanded;
        case StatusWriter::Kept::ChangedElsewhere:
          return Outcome::Overtaken;
        case StatusWriter::Kept::Send:
          break;
      }
    *drawn = writer.write(c.userId, c.stateId, c.outTime, c.inTime, c.available, c.note);
    return Outcome::Landed;
  } catch (const AppError& e) {
    *failure = e;
    switch (e.kind()) {
      case FailureKind::Busy:
        return Outcome::Busy;
      case FailureKind::Unreachable:
      // Held for the new location, to which the board moves it (relocate).
      case FailureKind::Moved:
        return Outcome::Unreachable;
      case FailureKind::Refused:
        return Outcome::Refused;
    }
  } catch (const std::exception& e) {
    *failure = AppError(QString::fromLocal8Bit(e.what()));
  }
  return Outcome::Refused;
}

void StatusWriteQueue::setWaiting(bool waiting) {
  if (waiting == m_threadWaiting) return;
  m_threadWaiting = waiting;
  QMetaObject::invokeMethod(this, [this, waiting] {
    m_waiting = waiting;
    emit waitingChanged(waiting);
  });
}

void StatusWriteQueue::setHeld(bool held, const QString& message) {
  if (held == m_threadHeld) return;
  m_threadHeld = held;
  QMetaObject::invokeMethod(this, [this, held, message] {
    m_held = held;
    emit heldChanged(held, message);
    emit queueChanged();
  });
}
