#pragma once

#include <QString>
#include <functional>

// The queue of every client's writers on one database file: a blocking lock on a file
// beside it, which the kernel (and a network share's lock manager) grants in the order it
// was asked for. A writer that has waited is therefore never overtaken by one that polls
// at the right moment, as it is with the engine's own busy retries.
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
