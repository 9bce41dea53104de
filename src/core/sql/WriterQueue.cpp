#include "core/sql/WriterQueue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace WriterQueue {
namespace {

struct flock wholeFileWriteLock() {
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  l.l_start = 0;
  l.l_len = 0;  // the whole file
  return l;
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

void blockUntilGranted(const std::shared_ptr<Pending>& p) {
  struct flock l = wholeFileWriteLock();
  int rc;
  do {
    rc = ::fcntl(p->fd, F_OFD_SETLKW, &l);
  } while (rc != 0 && errno == EINTR);
  std::lock_guard lock(p->mutex);
  if (p->abandoned) {
    ::close(p->fd);  // also releases the lock if it was granted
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
  struct flock l = wholeFileWriteLock();
  if (::fcntl(fd, F_OFD_SETLK, &l) == 0) return Turn(fd);
  if (errno != EAGAIN && errno != EACCES) {
    ::close(fd);  // no such locks here (old kernel, a share without them)
    return Turn();
  }
  if (control.queued) control.queued();
  // The kernel keeps a blocked request's place in the queue; it blocks on a thread of its
  // own so that this thread can go on painting, time out or be cancelled.
  auto p = std::make_shared<Pending>();
  p->fd = fd;
  try {
    std::thread(blockUntilGranted, p).detach();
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
