#include "core/sql/sqlite/WriterQueue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QtGlobal>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace WriterQueue {
namespace {

// The side file holds the next ticket in its first bytes, guarded by a lock on them. Each
// writer then holds the byte of its own ticket while it waits and writes, and waits for
// the byte of the ticket before its own: every byte has one waiter at most, so the kernel
// wakes exactly the next writer and nobody can slip in ahead of it.
constexpr off_t kCounterBytes = 8;
constexpr off_t kTicketBase = 4096;
constexpr quint64 kTicketSpan = quint64{1} << 40;

off_t ticketByte(quint64 ticket) {
  return kTicketBase + static_cast<off_t>(ticket % kTicketSpan);
}

struct flock writeLock(off_t start, off_t length) {
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  l.l_start = start;
  l.l_len = length;
  return l;
}

int lockRange(int fd, int command, off_t start, off_t length) {
  struct flock l = writeLock(start, length);
  int rc;
  do {
    rc = ::fcntl(fd, command, &l);
  } while (rc != 0 && errno == EINTR);
  return rc;
}

void unlockRange(int fd, off_t start, off_t length) {
  struct flock l = writeLock(start, length);
  l.l_type = F_UNLCK;
  (void)::fcntl(fd, F_OFD_SETLK, &l);
}

// Draws the next ticket and takes its byte; false when the file has no usable queue, or
// with `gaveUp` set when the wait for the counter was given up. A writer holds the counter
// for a moment only; one held longer (anyone who can read the side file can lock it) is
// waited for in slices, as a turn is, so the caller goes on painting and may give up.
bool drawTicket(int fd, quint64& ticket, const WaitControl& control, bool& toldQueued,
                bool& gaveUp) {
  while (lockRange(fd, F_OFD_SETLK, 0, kCounterBytes) != 0) {
    if (errno != EAGAIN && errno != EACCES) return false;
    if (!toldQueued && control.queued) control.queued();
    toldQueued = true;
    if (control.keepWaiting && !control.keepWaiting()) {
      gaveUp = true;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(control.sliceMs));
  }
  unsigned char raw[kCounterBytes] = {};
  const ssize_t got = ::pread(fd, raw, sizeof raw, 0);
  quint64 next = 0;
  if (got == static_cast<ssize_t>(sizeof raw))
    for (int i = 7; i >= 0; --i) next = (next << 8) | raw[i];
  bool ok = lockRange(fd, F_OFD_SETLK, ticketByte(next), 1) == 0;
  if (ok) {
    for (int i = 0; i < 8; ++i) raw[i] = static_cast<unsigned char>((next + 1) >> (8 * i));
    ok = ::pwrite(fd, raw, sizeof raw, 0) == static_cast<ssize_t>(sizeof raw);
  }
  unlockRange(fd, 0, kCounterBytes);
  ticket = next;
  return ok;
}

// Opens the side file, making it when missing with the database's own permissions, so
// everyone who may write the database may queue. -1 when it cannot be used.
int openSideFile(const QString& databasePath) {
  const QByteArray side = QFile::encodeName(sideFileOf(databasePath));
  int fd = ::open(side.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    struct stat db {};
    if (::stat(QFile::encodeName(databasePath).constData(), &db) == 0)
      (void)::fchmod(fd, db.st_mode & 0666);
    return fd;
  }
  if (errno != EEXIST) return -1;
  return ::open(side.constData(), O_RDWR | O_CLOEXEC);
}

// What the waiting thread and the thread that blocks in the kernel share. The blocking
// thread owns the descriptor until it hands it over; a turn given up while it still
// blocks is released by that thread as soon as the kernel grants it.
struct Pending {
  std::mutex mutex;
  std::condition_variable granted;
  int fd = -1;
  bool done = false;
  bool failed = false;
  bool abandoned = false;
};

void blockUntilGranted(const std::shared_ptr<Pending>& p, off_t before) {
  const int rc = lockRange(p->fd, F_OFD_SETLKW, before, 1);
  std::lock_guard lock(p->mutex);
  if (p->abandoned) {
    ::close(p->fd);  // passes the turn on to the writer behind
    return;
  }
  p->done = true;
  p->failed = rc != 0;
  p->granted.notify_all();
}
}  // namespace

QString sideFileOf(const QString& databasePath) {
  return databasePath + QStringLiteral("-writers");
}

Turn::~Turn() {
  if (m_fd >= 0) ::close(m_fd);  // closing the description releases its lock
}

Turn& Turn::operator=(Turn&& other) noexcept {
  if (this != &other) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = other.m_fd;
    other.m_fd = -1;
  }
  return *this;
}

Turn take(const QString& databasePath, const WaitControl& control, bool& gaveUp) {
  gaveUp = false;
  const int fd = openSideFile(databasePath);
  if (fd < 0) return Turn();
  quint64 ticket = 0;
  bool toldQueued = false;
  if (!drawTicket(fd, ticket, control, toldQueued, gaveUp)) {
    ::close(fd);  // no such locks here (old kernel, a share without them), or given up
    return Turn();
  }
  if (ticket == 0) return Turn(fd);
  const off_t before = ticketByte(ticket - 1);
  if (lockRange(fd, F_OFD_SETLK, before, 1) == 0) return Turn(fd);  // nobody ahead
  if (control.queued && !toldQueued) control.queued();
  // The kernel keeps a blocked request's place; it blocks on a thread of its own so that
  // this thread can go on painting, time out or be cancelled.
  auto p = std::make_shared<Pending>();
  p->fd = fd;
  try {
    std::thread(blockUntilGranted, p, before).detach();
  } catch (const std::system_error&) {
    ::close(fd);
    return Turn();
  }
  std::unique_lock lock(p->mutex);
  const auto slice = std::chrono::milliseconds(control.sliceMs);
  while (!p->granted.wait_for(lock, slice, [&] { return p->done; })) {
    lock.unlock();
    const bool keep = !control.keepWaiting || control.keepWaiting();
    lock.lock();
    if (!keep && !p->done) {
      p->abandoned = true;
      gaveUp = true;
      return Turn();
    }
  }
  if (p->failed) {
    ::close(p->fd);
    return Turn();
  }
  return Turn(p->fd);
}

}  // namespace WriterQueue
