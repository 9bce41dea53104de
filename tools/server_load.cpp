// pellora_load --database URI: the same checks against a PostgreSQL server, with threads
// for the clients (each with a connection of its own, as every client has):
//   writers that change statuses through the program's status writer, timed per change;
//   a reader that follows the journal as boards do and must see every row;
//   boards that only listen, timed from each commit to its notification.
// The database must be empty (it is given the program's tables) or hold them.
#include "server_load.h"

#include <poll.h>

#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "core/board/StaffQueries.h"
#include "core/board/StatusJournal.h"
#include "core/board/StatusWriter.h"
#include "core/data/DatabaseSchema.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlQuery.h"

namespace {
using Clock_ = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

qint64 scalar(SqlDatabase& db, const QString& sql) {
  return db.engine().query(sql).rows.value(0).value(0).toLongLong();
}
}  // namespace

int runServerLoad(const QString& uri, int writers, int changes, const QList<int>& boardCounts) {
  bool ok = true;
  SqlDatabase admin;
  admin.setFileName(uri);
  try {
    if (CheckSchema(admin).state == SchemaState::Empty) CreateServerSchema(admin);
    // One account per writer, all in group 0, as registration makes them.
    const qint64 have = scalar(admin, QStringLiteral("SELECT COUNT(*) FROM Users"));
    for (qint64 i = have; i < writers; ++i)
      admin.execScript(QStringLiteral("INSERT INTO Users (AccountName, FName, LName) VALUES "
                                      "('W%1', 'Writer', 'W%1'); INSERT INTO GroupMembers "
                                      "(GroupID, UserID) VALUES (0, lastval());")
                           .arg(i));
  } catch (const AppError& e) {
    std::fprintf(stderr, "The server could not be prepared: %s\n", qPrintable(e.message()));
    return 2;
  }
  std::vector<int> users;
  for (const auto& row :
       admin.engine().query(QStringLiteral("SELECT UserID FROM Users ORDER BY UserID")).rows)
    users.push_back(row[0].toInt());
  const qint64 startId =
      scalar(admin, QStringLiteral("SELECT COALESCE(MAX(DeltaID), 0) FROM StateDelta"));

  // The reader follows the journal above the last id it saw, as every board does.
  std::atomic<bool> writing{true};
  std::set<qint64> seen;
  std::thread reader([&] {
    SqlDatabase db;
    db.setFileName(uri);
    qint64 last = startId;
    auto poll = [&] {
      for (const auto& row :
           db.engine()
               .query(QStringLiteral("SELECT DeltaID FROM StateDelta WHERE DeltaID > %1 ORDER BY "
                                     "DeltaID")
                          .arg(last))
               .rows) {
        last = row[0].toLongLong();
        seen.insert(last);
      }
    };
    try {
      while (writing) poll();
      poll();
    } catch (const AppError& e) {
      std::fprintf(stderr, "reader: %s\n", qPrintable(e.message()));
    }
  });

  std::mutex lock;
  std::vector<double> writeMs;
  std::atomic<int> failures{0};
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int w = 0; w < writers; ++w)
    threads.emplace_back([&, w] {
      SqlDatabase db;
      db.setFileName(uri);
      StatusJournal journal(db);
      StatusWriter writer(db, journal);
      std::vector<double> mine;
      try {
        db.engine().query(QStringLiteral("SELECT 1"));
      } catch (const AppError&) {
        ++failures;
      }
      ++ready;
      while (!go) std::this_thread::yield();
      const int user = users[static_cast<std::size_t>(w) % users.size()];
      for (int c = 0; c < changes; ++c) {
        const auto t0 = Clock_::now();
        try {
          const QDateTime now = QDateTime::currentDateTime();
          writer.write(user, 1 + (c + w) % 7, now, now.addSecs(3600), true,
                       QStringLiteral("change %1").arg(c));
        } catch (const AppError& e) {
          ++failures;
          std::fprintf(stderr, "writer %d: %s\n", w, qPrintable(e.message()));
          continue;
        }
        mine.push_back(std::chrono::duration<double, std::milli>(Clock_::now() - t0).count());
      }
      const std::lock_guard<std::mutex> g(lock);
      writeMs.insert(writeMs.end(), mine.begin(), mine.end());
    });
  while (ready < writers) std::this_thread::yield();
  QElapsedTimer wall;
  wall.start();
  go = true;
  for (auto& t : threads) t.join();
  const double seconds = static_cast<double>(wall.elapsed()) / 1000.0;
  writing = false;
  reader.join();

  // Every journal row the writers committed (the trim keeps the newest) was seen in order.
  qint64 skipped = 0;
  const auto kept = admin.engine().query(
      QStringLiteral("SELECT DeltaID FROM StateDelta WHERE DeltaID > %1").arg(startId));
  for (const auto& row : kept.rows)
    if (!seen.count(row[0].toLongLong())) ++skipped;
  const qint64 written = scalar(admin, QStringLiteral("SELECT COALESCE(MAX(DeltaID), 0) FROM "
                                                      "StateDelta")) -
                         startId;
  // Every board line equals the database: the listing against each user's last journal row.
  qint64 stale = 0;
  for (const auto& row :
       admin.engine()
           .query(QStringLiteral(
               "SELECT u.UserID FROM Users u JOIN StateDelta d ON d.DeltaID = (SELECT MAX(DeltaID) "
               "FROM StateDelta WHERE UserID = u.UserID) WHERE d.StateID <> u.Status"))
           .rows) {
    Q_UNUSED(row);
    ++stale;
  }
  std::printf("server writers: %d x %d changes in %.1f s (%.0f/s), failed %d\n", writers, changes,
              seconds, static_cast<double>(writeMs.size()) / seconds, failures.load());
  std::printf("  write latency: p50 %.1f ms, p99 %.1f ms, max %.1f ms\n", percentile(writeMs, 0.5),
              percentile(writeMs, 0.99), percentile(writeMs, 1.0));
  std::printf(
      "  journal: %lld rows drawn, %lld kept rows passed over by the reader, %lld stale "
      "lines\n",
      static_cast<long long>(written), static_cast<long long>(skipped),
      static_cast<long long>(stale));
  if (failures || skipped || stale || written != qint64{writers} * changes) ok = false;

  // Commit to board: boards that listen on connections of their own, one writer.
  for (const int boards : boardCounts) {
    std::vector<std::unique_ptr<SqlDatabase>> listeners;
    std::vector<pollfd> fds;
    try {
      for (int b = 0; b < boards; ++b) {
        auto db = std::make_unique<SqlDatabase>();
        db->setFileName(uri);
        db->engine().listen({QStringLiteral("pellora_journal")});
        fds.push_back({db->engine().pushSocket(), POLLIN, 0});
        listeners.push_back(std::move(db));
      }
    } catch (const AppError& e) {
      std::printf("  %d listening boards: could not connect them all (%s)\n", boards,
                  qPrintable(e.message()));
      ok = false;
      continue;
    }
    SqlDatabase db;
    db.setFileName(uri);
    StatusJournal journal(db);
    StatusWriter writer(db, journal);
    std::vector<double> pushMs;
    int lost = 0;
    constexpr int kCommits = 20;
    for (int c = 0; c < kCommits; ++c) {
      const QDateTime now = QDateTime::currentDateTime();
      writer.write(users.front(), 1 + c % 7, now, now, true, QString());
      const auto committed = Clock_::now();
      std::vector<bool> heard(listeners.size(), false);
      std::size_t left = listeners.size();
      while (left > 0) {
        for (auto& f : fds) f.revents = 0;
        if (::poll(fds.data(), fds.size(), 5000) <= 0) break;
        for (std::size_t i = 0; i < fds.size(); ++i) {
          if (heard[i] || !(fds[i].revents & POLLIN)) continue;
          QStringList channels;
          listeners[i]->engine().takePushes(channels);
          if (channels.isEmpty()) continue;
          heard[i] = true;
          --left;
          pushMs.push_back(
              std::chrono::duration<double, std::milli>(Clock_::now() - committed).count());
        }
      }
      lost += static_cast<int>(left);
    }
    std::printf(
        "  commit to board, %d listening boards x %d commits: p50 %.1f ms, p99 %.1f ms, "
        "max %.1f ms, not heard %d\n",
        boards, kCommits, percentile(pushMs, 0.5), percentile(pushMs, 0.99),
        percentile(pushMs, 1.0), lost);
    if (lost) ok = false;
  }
  std::printf("%s\n", ok ? "PASS" : "FAIL");
  return ok ? 0 : 1;
}
