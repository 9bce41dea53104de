#pragma once

#include <QString>
#include <functional>

// The queue of every client's writers on one database file, kept in a file beside it with
// blocking byte-range locks (open file description locks: per connection, also within one
// process, and known to a network share's lock manager). A writer draws a ticket and waits
// for the writer before it, so writers get their turn in the order they asked for it: one
// that has waited is never overtaken by one that polls or wakes at the right moment, as it
// is with the engine's own busy retries. The queue orders writers only; the engine's lock
// still keeps them apart, so a client that gives up its place, dies or knows no queue
// costs fairness, never consistency.
namespace WriterQueue {

// The side file that queues the writers of `databasePath`.
QString sideFileOf(const QString& databasePath);

// One writer's turn: held until destroyed (or moved from). An empty turn means the file
// has no queue here (the side file cannot be made or locked); the writer then relies on
// the engine's lock alone.
class Turn {
 public:
  Turn() = default;
  explicit Turn(int fd) : m_fd(fd) {}
  ~Turn();
  Turn(Turn&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
  Turn& operator=(Turn&& other) noexcept;
  Turn(const Turn&) = delete;
  Turn& operator=(const Turn&) = delete;
  bool isQueued() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

// Waits for the turn of a writer of `databasePath`. While it waits it calls `keepWaiting`
// on the calling thread about every `sliceMs`; when that answers false the place in the
// queue is given up and the result is empty with `gaveUp` set. `queued` is called once,
// on the calling thread, when the turn is not free at once.
struct WaitControl {
  std::function<void()> queued;
  std::function<bool()> keepWaiting;
  int sliceMs = 20;
};
Turn take(const QString& databasePath, const WaitControl& control, bool& gaveUp);

}  // namespace WriterQueue
