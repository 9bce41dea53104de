// pellora_load --database URI: the same checks on both engines, the server and a fresh
// shared file side by side, with threads for the clients (each with a connection of its
// own, as every client has):
//   writers that change statuses through the queue a board's status clicks go through (its
//   thread, its connection, its waits and tries again), timed per change from the click to
//   the landing, pausing a random 0..pause ms between their changes;
//   a reader that follows the journal as boards do and must see every row;
//   boards that only listen (the server), timed from each commit to its notification.
// The server's database must be empty (it is given the program's tables) or hold them.
#include "server_load.h"

#include <poll.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "ClickWriter.h"
#include "core/board/BoardReader.h"
#include "core/data/DatabaseSchema.h"
#include "core/data/NewDatabaseFile.h"
#include "core/platform/AppError.h"
#include "core/platform/AppPaths.h"
#include "core/sql/SqlDatabase.h"
#include "core/status/StatusWriter.h"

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

double msSince(Clock_::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock_::now() - t0).count();
}

struct LoadResult {
  bool prepared = false;
  double seconds = 0;
  std::vector<double> writeMs;  // every change but each writer's first
  std::vector<double> firstMs;  // each writer's first change, on a connection not yet used
  int failures = 0;
  qint64 written = 0;
  qint64 skipped = 0;        // committed rows the reader passed over
  qint64 trimmedUnread = 0;  // rows trimmed before the reader came (a board rebuilds)
  qint64 stale = 0;
  bool ok() const {
    return prepared && failures == 0 && skipped == 0 && stale == 0 &&
           written == qint64(writeMs.size() + firstMs.size());
  }
};

// Gives the database one account per writer, all in group 0, as registration makes them.
std::vector<int> prepareUsers(SqlDatabase& admin, int writers) {
  if (admin.engine().capabilities().tablesMadeInPlace &&
      CheckSchema(admin).state == SchemaState::Empty)
    CreateServerSchema(admin);
  const qint64 have = scalar(admin, QStringLiteral("SELECT COUNT(*) FROM Users"));
  QString sql;
  for (qint64 i = have; i < writers; ++i)
    sql += QStringLiteral(
               "INSERT INTO Users (AccountName, FName, LName) VALUES ('W%1', 'Writer', "
               "'W%1');")
               .arg(i);
  sql += QStringLiteral(
      "INSERT INTO GroupMembers (GroupID, UserID) SELECT 0, UserID FROM Users WHERE UserID NOT IN "
      "(SELECT UserID FROM GroupMembers);");
  admin.execScript(sql);
  std::vector<int> users;
  for (const auto& row :
       admin.engine()
           .query(QStringLiteral("SELECT UserID FROM Users WHERE AccountName LIKE 'W%' ORDER BY "
                                 "length(AccountName), AccountName"))
           .rows)
    users.push_back(row[0].toInt());
  return users;
}

// One staff login per writer, named like its account; logins that exist are kept.
void makeLogins(SqlDatabase& admin, int writers) {
  QString sql;
  for (int w = 0; w < writers; ++w)
    sql += QStringLiteral(
               "DO $$ BEGIN CREATE ROLE w%1 LOGIN IN ROLE pellora_staff; "
               "EXCEPTION WHEN duplicate_object THEN NULL; END $$;")
               .arg(w);
  admin.execScript(sql);
}

LoadResult runWriters(const QString& location, int writers, int changes, int pauseMs,
                      bool loginPerWriter) {
  LoadResult out;
  // Writer w is the account W<w>; as its own login it may change only its own row.
  const auto writerLocation = [&](int w) {
    if (!loginPerWriter) return location;
    QUrl url(location);
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("user"));
    query.addQueryItem(QStringLiteral("user"), QStringLiteral("w%1").arg(w));
    url.setQuery(query);
    return url.toString();
  };
  SqlDatabase admin;
  admin.setLocation(location);
  std::vector<int> users;
  qint64 startId = 0;
  try {
    users = prepareUsers(admin, writers);
    if (loginPerWriter) makeLogins(admin, writers);
    startId = scalar(admin, QStringLiteral("SELECT COALESCE(MAX(DeltaID), 0) FROM StateDelta"));
  } catch (const AppError& e) {
    std::fprintf(stderr, "%s could not be prepared: %s\n", qPrintable(admin.describe()),
                 qPrintable(e.message()));
    return out;
  }
  out.prepared = true;

  // The reader follows the journal as every board does, a few times a second. When it
  // falls so far behind that the trim passed its position, it reads the whole listing (a
  // board rebuilds), which shows every row up to where it then stands.
  std::atomic<bool> writing{true};
  std::set<qint64> seen;
  qint64 rebuilt = 0;
  std::thread reader([&] {
    SqlDatabase db;
    db.setLocation(location);
    BoardRequest request;
    request.journal.settled = static_cast<qint32>(startId);
    auto pass = [&] {
      const BoardSnapshot s = ReadBoard(db, request);
      if (s.full) {
        for (qint64 id = request.journal.settled + 1; id <= s.position.settled; ++id)
          if (!seen.count(id)) ++rebuilt;
      } else {
        for (const JournalRow& row : s.rows) seen.insert(row.id);
      }
      request.journal = s.position;
    };
    try {
      while (writing) {
        pass();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      pass();
    } catch (const AppError& e) {
      std::fprintf(stderr, "reader: %s\n", qPrintable(e.message()));
    }
  });

  std::mutex lock;
  std::atomic<int> failures{0};
  std::atomic<int> connected{0};
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int w = 0; w < writers; ++w)
    threads.emplace_back([&, w] {
      ClickWriter clicks;  // the window's own write path
      QRandomGenerator rng(static_cast<quint32>(1000 + w));
      std::vector<double> mine, first;
      const int user = users[static_cast<std::size_t>(w) % users.size()];
      auto change = [&](int c, std::vector<double>& times) {
        const auto t0 = Clock_::now();
        const QDateTime now = QDateTime::currentDateTime();
        const QString failure = clicks.write(
            writerLocation(w), StatusChange{user, 1 + (c + w) % 7, now, now.addSecs(3600), true,
                                            QStringLiteral("change %1").arg(c), 0, now});
        if (!failure.isEmpty()) {
          ++failures;
          std::fprintf(stderr, "writer %d: %s\n", w, qPrintable(failure));
          return;
        }
        times.push_back(msSince(t0));
      };
      // A client's first change after it connects, all writers at once, timed apart: the
      // server loads its catalogue and the journal's functions for the new connection.
      ++connected;
      while (connected < writers) std::this_thread::yield();
      change(0, first);
      ++ready;
      while (!go) std::this_thread::yield();
      for (int c = 1; c <= changes; ++c) {
        if (pauseMs > 0)
          std::this_thread::sleep_for(std::chrono::milliseconds(rng.bounded(pauseMs + 1)));
        change(c, mine);
      }
      const std::lock_guard<std::mutex> g(lock);
      out.writeMs.insert(out.writeMs.end(), mine.begin(), mine.end());
      out.firstMs.insert(out.firstMs.end(), first.begin(), first.end());
    });
  while (ready < writers) std::this_thread::yield();
  QElapsedTimer wall;
  wall.start();
  go = true;
  for (auto& t : threads) t.join();
  out.seconds = static_cast<double>(wall.elapsed()) / 1000.0;
  writing = false;
  reader.join();
  out.failures = failures;

  try {
    // Every committed write appended exactly one row with the next id; each was read or
    // trimmed before the reader's next look.
    out.written =
        scalar(admin, QStringLiteral("SELECT COALESCE(MAX(DeltaID), 0) FROM StateDelta")) - startId;
    out.trimmedUnread = rebuilt;
    out.skipped = out.written - static_cast<qint64>(seen.size()) - rebuilt;
    // Every board line equals the database: each user's status against their last journal row.
    out.stale =
        scalar(admin, QStringLiteral("SELECT COUNT(*) FROM Users u JOIN StateDelta d ON "
                                     "d.DeltaID = (SELECT MAX(DeltaID) FROM StateDelta "
                                     "WHERE UserID = u.UserID) WHERE d.StateID <> u.Status"));
  } catch (const AppError& e) {
    std::fprintf(stderr, "checks: %s\n", qPrintable(e.message()));
    out.prepared = false;
  }
  return out;
}

void printResult(const char* name, const LoadResult& r) {
  if (!r.prepared) {
    std::printf("  %-12s not run\n", name);
    return;
  }
  std::printf("  %-12s %8.1f %8.0f %9.1f %9.1f %9.1f %9.1f %7d %8lld %8lld %6lld  %s\n", name,
              r.seconds, static_cast<double>(r.writeMs.size() + r.firstMs.size()) / r.seconds,
              percentile(r.writeMs, 0.5), percentile(r.writeMs, 0.99), percentile(r.writeMs, 1.0),
              percentile(r.firstMs, 0.99), r.failures, static_cast<long long>(r.skipped),
              static_cast<long long>(r.trimmedUnread), static_cast<long long>(r.stale),
              r.ok() ? "ok" : "FAIL");
}

// Commit to board: boards that listen on connections of their own, one writer.
bool runListeners(const QString& uri, int boards) {
  std::vector<std::unique_ptr<SqlDatabase>> listeners;
  std::vector<pollfd> fds;
  int user = 0;
  try {
    for (int b = 0; b < boards; ++b) {
      auto db = std::make_unique<SqlDatabase>();
      db->setLocation(uri);
      db->engine().listen({QStringLiteral("journal")});
      fds.push_back({db->engine().pushSocket(), POLLIN, 0});
      listeners.push_back(std::move(db));
    }
    user = static_cast<int>(
        scalar(*listeners.front(), QStringLiteral("SELECT MIN(UserID) FROM Users")));
  } catch (const AppError& e) {
    std::printf("  %d listening boards: could not connect them all (%s)\n", boards,
                qPrintable(e.message()));
    return false;
  }
  SqlDatabase db;
  db.setLocation(uri);
  StatusWriter writer(db);
  std::vector<double> pushMs;
  int lost = 0;
  constexpr int kCommits = 20;
  for (int c = 0; c < kCommits; ++c) {
    const QDateTime now = QDateTime::currentDateTime();
    writer.write(user, 1 + c % 7, now, now, true, QString());
    const auto committed = Clock_::now();
    std::vector<bool> heard(listeners.size(), false);
    std::size_t left = listeners.size();
    while (left > 0) {
      for (auto& f : fds) f.revents = 0;
      if (::poll(fds.data(), fds.size(), 5000) <= 0) break;
      for (std::size_t i = 0; i < fds.size(); ++i) {
        if (heard[i] || !(fds[i].revents & POLLIN)) continue;
        QStringList arrived;
        listeners[i]->engine().takePushes(arrived);
        if (!arrived.contains(QStringLiteral("journal"))) continue;
        heard[i] = true;
        --left;
        pushMs.push_back(msSince(committed));
      }
    }
    lost += static_cast<int>(left);
  }
  std::printf(
      "  server, %d listening boards x %d commits: p50 %.1f ms, p99 %.1f ms, max %.1f ms, not "
      "heard %d\n",
      boards, kCommits, percentile(pushMs, 0.5), percentile(pushMs, 0.99), percentile(pushMs, 1.0),
      lost);
  return lost == 0;
}
}  // namespace

int runServerLoad(const QString& uri, const ServerLoadOptions& o) {
  bool ok = true;
  std::printf("%d writers x %d changes, each pausing 0..%d ms between its changes\n", o.writers,
              o.changes, o.pauseMs);
  std::printf("  %-12s %8s %8s %9s %9s %9s %9s %7s %8s %8s %6s\n", "engine", "s", "writes/s",
              "p50 ms", "p99 ms", "max ms", "1st p99", "failed", "skipped", "trimmed", "stale");
  const LoadResult server = runWriters(uri, o.writers, o.changes, o.pauseMs, o.loginPerWriter);
  printResult("server", server);
  ok = ok && server.ok();
  if (o.withFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("load.QDB"));
    try {
      // False only says the folder does not share the file with colleagues.
      CreateDatabaseFile(AppPaths::appFile(QStringLiteral("DB.ENC")), path);
    } catch (const AppError& e) {
      std::printf("  shared file  could not be made: %s\n", qPrintable(e.message()));
    }
    if (!QFileInfo::exists(path)) {
      ok = false;
    } else {
      const LoadResult file = runWriters(path, o.writers, o.changes, o.pauseMs, false);
      printResult("shared file", file);
      ok = ok && file.ok();
    }
  }
  // What the server must have room for: each client's connections (the suite checks the
  // figure at rest against a running board).
  std::printf(
      "connections per client: 2 at rest (the window's, the listening reader's), 3 while a "
      "status change is written (the writer's is given back after 10 s idle), 1 more while the "
      "roll call is open: max_connections >= 3 x clients + superuser_reserved_connections\n");
  std::printf("commit to board (the shared file: the next poll, up to 51 s):\n");
  for (const int boards : o.boardCounts) ok = runListeners(uri, boards) && ok;
  std::printf("%s\n", ok ? "PASS" : "FAIL");
  return ok ? 0 : 1;
}
