// Writers of several clients on one file: the queue that orders them, and the status
// changes written on a thread of their own. Two or more real connections on one real file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "Fixture.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlTransaction.h"
#include "core/sql/engine/SqlBusyError.h"
#include "core/sql/sqlite/WriterQueue.h"
#include "core/status/StatusWriteQueue.h"
#include "core/status/StatusWriter.h"

namespace {
// Writers the kernel holds in the queue of the side file, from /proc/locks: a blocked
// request is a line with "->" whose device:inode ends in the file's inode.
int queuedWriters(const QString& sideFile) {
  struct stat st {};
  if (::stat(QFile::encodeName(sideFile).constData(), &st) != 0) return 0;
  const QString inode = QStringLiteral(":") + QString::number(st.st_ino);
  QFile locks(QStringLiteral("/proc/locks"));
  if (!locks.open(QIODevice::ReadOnly | QIODevice::Text)) return -1;
  int n = 0;
  for (const QByteArray& line : locks.readAll().split('\n')) {
    const QStringList f = QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (f.size() > 6 && f[1] == QLatin1String("->") && f[6].endsWith(inode)) ++n;
  }
  return n;
}
}  // namespace

class Writers : public PelloraTest {
 protected:
  void SetUp() override {
    PelloraTest::SetUp();
    file = path("board.QDB");
    createTestDatabase(file);
    holder.setLocation(file);
  }
  // The peer takes the write lock and keeps it until released.
  void hold() {
    lock = std::make_unique<SqlTransaction>(holder);
    holder.execScript("UPDATE Groups SET GroupName = GroupName;");
  }
  void release() {
    lock->commit();
    lock.reset();
  }
  QString journal() {
    QStringList out;
    SqlDatabase db;
    db.setLocation(file);
    SqlQuery q(db);
    q.setText("SELECT UserID, StateID, Note FROM StateDelta ORDER BY DeltaID;");
    q.open();
    for (; !q.eof(); q.next())
      out << QString("%1:%2:%3")
                 .arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asString());
    return out.join(' ');
  }
  QString file;
  SqlDatabase holder;
  std::unique_ptr<SqlTransaction> lock;
};

TEST_F(Writers, WritersLandInTheOrderTheyStartedWaitingWhateverTheirTiming) {
  hold();
  std::vector<std::thread> writers;
  std::atomic<int> failures{0};
  for (int i = 1; i <= 5; ++i) {
    writers.emplace_back([this, i, &failures] {
      SqlDatabase db;
      db.setLocation(file);
      try {
        db.execScript(
            QString("INSERT INTO StateDelta (UserID,StateID,Note) VALUES(%1,1,'w');").arg(i));
      } catch (const AppError&) {
        ++failures;
      }
    });
    // The next writer comes only when this one waits in the queue.
    const QString side = WriterQueue::sideFileOf(file);
    if (!waitUntil([&] { return queuedWriters(side) == i; })) {
      release();  // let the writers end
      for (std::thread& t : writers) t.join();
      FAIL() << "writer " << i << " never queued";
    }
  }
  release();
  for (std::thread& t : writers) t.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(journal(), "1:1:w 2:1:w 3:1:w 4:1:w 5:1:w");
}

TEST_F(Writers, AWriterThatStopsWaitingFailsAsBusyAndLeavesTheQueueToTheOthers) {
  hold();
  SqlDatabase late;
  late.setLocation(file);
  late.setBusyTimeoutMs(50);
  try {
    late.execScript("INSERT INTO StateDelta (UserID,StateID,Note) VALUES(1,1,'late');");
    FAIL() << "no wait ran out";
  } catch (const SqlBusyError& e) {
    EXPECT_EQ(e.message(), "database is locked");
  }
  // One that is cancelled from another thread gives up too, however long it may wait.
  SqlDatabase cancelled;
  cancelled.setLocation(file);
  cancelled.setBusyTimeoutMs(-1);
  std::atomic<bool> over{false};
  std::thread canceller([&] {
    while (!over) {
      cancelled.cancelWaits();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  EXPECT_THROW(
      cancelled.execScript("INSERT INTO StateDelta (UserID,StateID,Note) VALUES(2,1,'x');"),
      SqlBusyError);
  over = true;
  canceller.join();
  // The places they gave up do not hold up the writer behind them.
  std::thread next([this] {
    SqlDatabase db;
    db.setLocation(file);
    db.execScript("INSERT INTO StateDelta (UserID,StateID,Note) VALUES(3,1,'next');");
  });
  // Behind the two places given up, which the kernel still holds until it grants them.
  waitUntil([&] { return queuedWriters(WriterQueue::sideFileOf(file)) == 3; });
  release();
  next.join();
  EXPECT_EQ(journal(), "3:1:next");
  // A failure of the statement itself is no busy file.
  SqlDatabase db;
  db.setLocation(file);
  try {
    db.execScript("INSERT INTO NoSuchTable VALUES(1);");
    FAIL();
  } catch (const SqlBusyError&) {
    FAIL() << "told as busy";
  } catch (const AppError& e) {
    EXPECT_TRUE(e.message().contains("no such table")) << e.message().toStdString();
  }
}

class WriteQueue : public Writers {
 protected:
  void SetUp() override {
    Writers::SetUp();
    QObject::connect(&queue, &StatusWriteQueue::landed, [this](const StatusChange& c) {
      events << QString("landed %1:%2").arg(c.userId).arg(c.stateId);
    });
    QObject::connect(
        &queue, &StatusWriteQueue::failed,
        [this](const StatusChange& c, const QString& message, const QString&, const QString&) {
          events << QString("failed %1:%2").arg(c.userId).arg(c.stateId);
          messages << message;
        });
    QObject::connect(&queue, &StatusWriteQueue::heldChanged,
                     [this](bool held, const QString& message) {
                       events << (held ? "held" : "sent");
                       if (held) messages << message;
                     });
    QObject::connect(&queue, &StatusWriteQueue::waitingChanged,
                     [this](bool waiting) { events << (waiting ? "waiting" : "not waiting"); });
  }
  void change(int userId, int stateId, const QString& note = QString()) {
    const QDateTime at(QDate(2026, 3, 11), QTime(10, 0));
    queue.enqueue(file, StatusChange{userId, stateId, at, at.addSecs(300), true, note, 0, at});
  }
  bool settled() {
    return waitUntil([this] { return queue.pending() == 0; });
  }
  StatusWriteQueue queue;
  QStringList events;
  QStringList messages;
};

TEST_F(WriteQueue, ChangesOutwaitABusyFileTryAfterTryAndLandInTheOrderAsked) {
  const int tess = insertUser("TESTER", "Tess", "Ter");
  const int col = insertUser("COLL", "Col", "League");
  queue.setTryLimitMs(30);
  hold();
  change(tess, 2);
  change(col, 5, "it's quiet");
  change(tess, 3);
  // Several tries have given out, and nothing was dropped or told.
  ASSERT_TRUE(waitUntil([this] { return queue.retries() >= 3 && queue.isWaiting(); }));
  EXPECT_EQ(queue.pending(), 3);
  EXPECT_EQ(events, QStringList{"waiting"});
  EXPECT_EQ(journal(), "");
  release();
  ASSERT_TRUE(settled());
  EXPECT_EQ(events,
            QStringList({"waiting", "not waiting", QString("landed %1:2").arg(tess),
                         QString("landed %1:5").arg(col), QString("landed %1:3").arg(tess)}));
  EXPECT_EQ(journal(), QString("%1:2: %2:5:it's quiet %1:3:").arg(tess).arg(col));
  EXPECT_EQ(scalar(QString("SELECT Status FROM Users WHERE UserID = %1;").arg(tess)), 3);
  EXPECT_EQ(text(QString("SELECT Note FROM Users WHERE UserID = %1;").arg(col)), "it's quiet");
}

TEST_F(WriteQueue, AFileThatIsGoneHoldsTheChangesTheNewestOfAUserWinningAndSendsThemWhenBack) {
  const int tess = insertUser("TESTER", "Tess", "Ter");
  const int col = insertUser("COLL", "Col", "League");
  // Tried again only when told: the test says when the file is back.
  queue.setHeldPausesMs(60'000, 60'000);
  change(tess, 2);
  ASSERT_TRUE(settled());
  holder.close();
  ASSERT_TRUE(QFile::rename(file, file + ".away"));
  change(tess, 3);
  ASSERT_TRUE(waitUntil([this] { return queue.isHeld(); }));
  change(col, 5);
  change(tess, 4);  // replaces Tess's 3, which was not sent
  EXPECT_EQ(queue.pending(), 2);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(
      messages[0].contains("no longer exists (it was deleted or moved away); nothing was written."))
      << messages[0].toStdString();
  EXPECT_FALSE(QFile::exists(file));  // never made anew by a write
  ASSERT_TRUE(QFile::rename(file + ".away", file));
  queue.retryNow();
  ASSERT_TRUE(settled());
  EXPECT_EQ(events,
            QStringList({QString("landed %1:2").arg(tess), "held", "sent",
                         QString("landed %1:5").arg(col), QString("landed %1:4").arg(tess)}));
  EXPECT_EQ(journal(), QString("%1:2: %2:5: %1:4:").arg(tess).arg(col));
}

TEST_F(WriteQueue, ChangesNotSentOutliveTheQueueAndGoAtTheNextStartUnlessChangedElsewhere) {
  const int tess = insertUser("TESTER", "Tess", "Ter");
  const int col = insertUser("COLL", "Col", "League");
  const int dan = insertUser("DAN", "Dan", "Done");
  const QString outbox = path("user/outbox.json");
  const auto keptChange = [](int userId, int stateId) {
    return StatusChange{userId,
                        stateId,
                        QDateTime(QDate(2026, 3, 11), QTime(10, 0)),
                        QDateTime(QDate(2026, 3, 11), QTime(10, 5)),
                        true,
                        QString("kept"),
                        0,
                        QDateTime(QDate(2026, 3, 11), QTime(10, 0))};
  };
  {
    StatusWriteQueue first;
    first.setOutboxFile(outbox);
    holder.close();
    ASSERT_TRUE(QFile::rename(file, file + ".away"));
    first.enqueue(file, keptChange(tess, 3));
    first.enqueue(file, keptChange(col, 5));
    first.enqueue(file, keptChange(dan, 4));
    first.enqueue(path("other.QDB"), keptChange(tess, 6));  // another office's database
    ASSERT_TRUE(waitUntil([&] { return first.isHeld(); }));
    // Written before it was sent, already: a crash now would lose nothing either.
    ASSERT_TRUE(QFile::exists(outbox));
  }  // the program ends with the database still away
  ASSERT_TRUE(QFile::exists(outbox));
  ASSERT_TRUE(QFile::rename(file + ".away", file));
  // Meanwhile Col's status was changed elsewhere, and Dan's change landed as the program
  // ended, before it heard so.
  StatusWriter(holder).write(col, 2, QDateTime::currentDateTime(), QDateTime::currentDateTime(),
                             true, QString());
  const StatusChange landedBefore = keptChange(dan, 4);
  StatusWriter(holder).write(dan, 4, landedBefore.outTime, landedBefore.inTime, true, "kept");
  holder.close();
  {
    StatusWriteQueue again;
    again.setOutboxFile(outbox);
    QStringList told;
    QObject::connect(&again, &StatusWriteQueue::landed,
                     [&](const StatusChange& c) { told << QString("landed %1").arg(c.userId); });
    QObject::connect(&again, &StatusWriteQueue::overtaken,
                     [&](const StatusChange& c) { told << QString("overtaken %1").arg(c.userId); });
    again.resumeKept(file);
    ASSERT_TRUE(waitUntil([&] { return again.pending() == 0; }));
    EXPECT_EQ(told, QStringList({QString("landed %1").arg(tess), QString("overtaken %1").arg(col),
                                 QString("landed %1").arg(dan)}));
  }
  EXPECT_EQ(scalar(QString("SELECT Status FROM Users WHERE UserID = %1;").arg(tess)), 3);
  EXPECT_EQ(scalar(QString("SELECT Status FROM Users WHERE UserID = %1;").arg(col)), 2);
  EXPECT_EQ(journal(), QString("%1:2: %2:4:kept %3:3:kept").arg(col).arg(dan).arg(tess));
  // The other database's change is still kept, and only it.
  const auto left = StatusOutbox(outbox).load();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].location, path("other.QDB"));
  EXPECT_EQ(left[0].change.stateId, 6);
}

// The board had not read its own landed change yet when the next one was made and kept: at
// the next start that change is sent, not taken for one made elsewhere.
TEST_F(WriteQueue, AKeptChangeMadeRightAfterOnesOwnLandedChangeIsSentAtTheNextStart) {
  const int tess = insertUser("TESTER", "Tess", "Ter");
  const QString outbox = path("user/outbox.json");
  const QDateTime at(QDate(2026, 3, 11), QTime(10, 0));
  const auto made = [&](int stateId) {
    return StatusChange{tess, stateId, at, at.addSecs(300), true, QString(), 0, at};
  };
  {
    StatusWriteQueue first;
    first.setOutboxFile(outbox);
    first.enqueue(file, made(2));
    ASSERT_TRUE(waitUntil([&] { return first.pending() == 0; }));
    holder.close();
    ASSERT_TRUE(QFile::rename(file, file + ".away"));
    first.enqueue(file, made(5));  // the board's journal position is still before Back in 5
    ASSERT_TRUE(waitUntil([&] { return first.isHeld(); }));
  }
  ASSERT_TRUE(QFile::rename(file + ".away", file));
  StatusWriteQueue again;
  again.setOutboxFile(outbox);
  QStringList told;
  QObject::connect(&again, &StatusWriteQueue::landed,
                   [&](const StatusChange& c) { told << QString("landed %1").arg(c.stateId); });
  QObject::connect(&again, &StatusWriteQueue::overtaken,
                   [&](const StatusChange& c) { told << QString("overtaken %1").arg(c.stateId); });
  again.resumeKept(file);
  ASSERT_TRUE(waitUntil([&] { return again.pending() == 0; }));
  EXPECT_EQ(told, QStringList{"landed 5"});
  EXPECT_EQ(scalar(QString("SELECT Status FROM Users WHERE UserID = %1;").arg(tess)), 5);
}

// A restore that replaces the file between a writer's check of the path and its write: the
// engine finds the file moved away under the open connection. Nothing is wrong with the
// new file, so the write is tried again (there), never refused.
TEST_F(Writers, AWriteIntoAFileReplacedMeanwhileIsToldAsBusyNotRefused) {
  const int tess = insertUser("TESTER", "Tess", "Ter");
  SqlDatabase db;
  db.setLocation(file);
  SqlTransaction tx(db);
  ASSERT_TRUE(QFile::copy(file, path("copy.QDB")));
  ASSERT_EQ(std::rename(QFile::encodeName(path("copy.QDB")).constData(),
                        QFile::encodeName(file).constData()),
            0);
  try {
    db.execScript(QString("UPDATE Users SET Status = 4 WHERE UserID = %1;").arg(tess));
    FAIL() << "wrote into a file nobody reads any more";
  } catch (const AppError& e) {
    EXPECT_EQ(e.kind(), FailureKind::Busy) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains("readonly database")) << e.message().toStdString();
  }
}

// Anyone who can read the queue's side file can lock it. A writer waits for that lock only
// as long as for any other, saying so meanwhile, and then gives up as on a busy file.
TEST_F(Writers, ALockHeldOnTheQueueFileIsWaitedForWithinTheLimitAndShown) {
  holder.execScript("UPDATE Groups SET GroupName = GroupName;");  // the queue file exists now
  const int fd = ::open(QFile::encodeName(WriterQueue::sideFileOf(file)).constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  struct flock l {};
  l.l_type = F_RDLCK;
  l.l_whence = SEEK_SET;
  l.l_len = 8;
  ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &l), 0);
  SqlDatabase db;
  db.setLocation(file);
  db.setBusyTimeoutMs(300);
  int started = 0;
  SqlDatabase::WaitHooks hooks;
  hooks.started = [&] { ++started; };
  db.setWaitHooks(hooks);
  EXPECT_THROW(db.execScript("UPDATE Groups SET GroupName = GroupName;"), SqlBusyError);
  EXPECT_EQ(started, 1);
  ::close(fd);
  db.execScript("UPDATE Groups SET GroupName = 'after';");
  EXPECT_EQ(text("SELECT GroupName FROM Groups WHERE GroupID = 0;"), "after");
}
