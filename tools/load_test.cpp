// Load and fault program for the shared file: N writer processes change statuses while one
// board keeps refreshing (through its worker thread, as its timer would); then it checks
// that the board equals the file, that the journal kept every change until its trim, and
// that the file is sound, and prints the write latencies. Finally another client holds the
// file's exclusive lock for a while and the board's responsiveness is measured.
//
//   pellora_load [--writers N] [--changes M] [--users U] [--hold-seconds S]
//   pellora_load --database URI [--writers N] [--changes M] [--paced | --pause-ms P]
//                [--login-per-writer] [--server-only] [--boards N,M]
//                [--boards 200,1000]
//                [--server-only]
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "ClickWriter.h"
#include "app/PelloraApplication.h"
#include "app/Windows.h"
#include "core/Session.h"
#include "core/board/BoardModel.h"
#include "core/data/NewDatabaseFile.h"
#include "core/platform/AppError.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Clock.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlQuery.h"
#include "core/sql/SqlTransaction.h"
#include "core/status/StatusWriteQueue.h"
#include "gui/main/BoardRefresher.h"
#include "gui/main/BoardWindow.h"
#include "gui/seams/Prompts.h"
#include "gui/widgets/StaffListView.h"
#include "server_load.h"

namespace {
struct Options {
  int writers = 50;
  int changes = 25;
  int users = 40;
  int holdSeconds = 20;
};

int intArg(const QStringList& args, const QString& name, int fallback) {
  const qsizetype i = args.indexOf(name);
  return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : fallback;
}

// One writer process: `changes` status changes of random users, each asked for as the
// window asks for it (through the queue of its writer thread) and waited for; one line per
// change on standard output: "ok <ms>" or "err <message>".
int runWriter(const QString& path, int users, int changes, quint32 seed) {
  QRandomGenerator rng(seed);
  ClickWriter clicks;
  for (int i = 0; i < changes; ++i) {
    const int user = 2 + static_cast<int>(rng.bounded(users));  // user 1 is the board's own
    const int state = 1 + static_cast<int>(rng.bounded(7));
    const QString note = QStringLiteral("w%1 c%2 'quoted'").arg(seed).arg(i);
    QElapsedTimer t;
    t.start();
    const QDateTime now = QDateTime::currentDateTime();
    const QString failure =
        clicks.write(path, StatusChange{user, state, now, now, true, note, 0, now});
    if (failure.isEmpty())
      std::printf("ok %.3f\n", static_cast<double>(t.nsecsElapsed()) / 1e6);
    else
      std::printf("err %s\n", qPrintable(failure));
    std::fflush(stdout);
    QThread::msleep(rng.bounded(30));
  }
  return 0;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

QString one(SqlDatabase& db, const QString& sql) {
  SqlQuery q(db);
  q.setText(sql);
  q.open();
  return q.eof() ? QString() : q.field(0).asString();
}

// Lets the event loop run until the board's timed refresh has ended.
void timedRefresh(BoardWindow& board) {
  auto* refresher = board.findChild<BoardRefresher*>();
  QEventLoop loop;
  QObject::connect(refresher, &BoardRefresher::timedRefreshDone, &loop, &QEventLoop::quit);
  Clock::advanceMs(51'000);
  board.RefreshTimerTimer();
  loop.exec();
}
}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && QByteArray(argv[1]) == "--writer") {
    QCoreApplication app(argc, argv);
    if (argc != 6) return 2;
    return runWriter(QString::fromLocal8Bit(argv[2]), atoi(argv[3]), atoi(argv[4]),
                     static_cast<quint32>(strtoul(argv[5], nullptr, 10)));
  }
  for (int i = 1; i + 1 < argc; ++i)
    if (QByteArray(argv[i]) == "--database") {
      QCoreApplication app(argc, argv);
      const QStringList args = app.arguments();
      ServerLoadOptions o;
      if (args.contains(QStringLiteral("--boards"))) {
        o.boardCounts.clear();
        for (const QString& n :
             args.value(args.indexOf(QStringLiteral("--boards")) + 1).split(QLatin1Char(',')))
          if (n.toInt() > 0) o.boardCounts << n.toInt();
      }
      o.writers = intArg(args, QStringLiteral("--writers"), o.writers);
      o.changes = intArg(args, QStringLiteral("--changes"), o.changes);
      // Paced: about one change a second each, as an office's clicks come; the default pause
      // is the saturated case.
      if (args.contains(QStringLiteral("--paced"))) o.pauseMs = 2000;
      o.pauseMs = intArg(args, QStringLiteral("--pause-ms"), o.pauseMs);
      o.withFile = !args.contains(QStringLiteral("--server-only"));
      o.loginPerWriter = args.contains(QStringLiteral("--login-per-writer"));
      return runServerLoad(QString::fromLocal8Bit(argv[i + 1]), o);
    }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir runtime;
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  PelloraApplication app(argc, argv);
  Q_INIT_RESOURCE(pellora);
  // The offscreen platform cannot raise windows or grab the keyboard; nothing to report.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
    if (type != QtDebugMsg && !msg.startsWith(QStringLiteral("This plugin does not support")))
      std::fprintf(stderr, "%s\n", qPrintable(msg));
  });
  const QStringList args = app.arguments();
  Options o;
  o.writers = intArg(args, QStringLiteral("--writers"), o.writers);
  o.changes = intArg(args, QStringLiteral("--changes"), o.changes);
  o.users = intArg(args, QStringLiteral("--users"), o.users);
  o.holdSeconds = intArg(args, QStringLiteral("--hold-seconds"), o.holdSeconds);
  QStringList unexpected;
  Prompts::setHandler([&](const PromptRequest& r) {
    unexpected << r.text;
    return MsgAnswer::Ok;
  });

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("load.QDB"));
  CreateDatabaseFile(AppPaths::appFile(QStringLiteral("DB.ENC")), path);
  {
    SqlDatabase db;
    db.setLocation(path);
    db.execScript(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO Users (AccountName,FName,LName) "
            "SELECT CASE i WHEN 0 THEN 'BOARD' ELSE 'U' || i END, 'F' || i, 'L' || i FROM n;\n"
            "INSERT INTO GroupMembers (GroupID,UserID) SELECT 0, UserID FROM Users;")
            .arg(o.users));
  }

  Clock::setFixed(QDateTime::currentDateTime());
  Windows windows;
  BoardWindow& board = windows.main();
  board.session().db().setLocation(path);
  board.GetStates();
  board.LoadLocalUser(QStringLiteral("BOARD"));
  board.UpdateUserListFull();

  // The writers.
  std::vector<std::unique_ptr<QProcess>> writers;
  QElapsedTimer wall;
  wall.start();
  for (int w = 0; w < o.writers; ++w) {
    auto p = std::make_unique<QProcess>();
    p->setProgram(QCoreApplication::applicationFilePath());
    p->setArguments({QStringLiteral("--writer"), path, QString::number(o.users),
                     QString::number(o.changes), QString::number(1000 + w)});
    p->start();
    writers.push_back(std::move(p));
  }
  // The board refreshes all the while, as its timer would.
  int refreshes = 0;
  auto running = [&] {
    return std::any_of(writers.begin(), writers.end(),
                       [](const auto& p) { return p->state() != QProcess::NotRunning; });
  };
  while (running()) {
    timedRefresh(board);
    ++refreshes;
    QCoreApplication::processEvents();
    QThread::msleep(50);
  }
  const double writeSeconds = static_cast<double>(wall.elapsed()) / 1000;
  std::vector<double> latencies;
  int errors = 0;
  QStringList errorTexts;
  for (auto& p : writers) {
    p->waitForFinished(-1);
    for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
      if (line.startsWith("ok "))
        latencies.push_back(line.mid(3).toDouble());
      else if (line.startsWith("err ")) {
        ++errors;
        if (errorTexts.size() < 3) errorTexts << QString::fromUtf8(line.mid(4));
      }
    }
  }
  timedRefresh(board);

  // Checks.
  SqlDatabase db;
  db.setLocation(path);
  const BoardModel& lines =
      board.findChild<StaffListView*>(QStringLiteral("UserList"))->boardModel();
  int stale = 0;
  for (int i = 0; i < lines.rowCount(); ++i) {
    const auto text = [&](int column) { return lines.index(i, column).data().toString(); };
    const QString id = QString::number(lines.userIdAt(i));
    const QString state = one(db, QStringLiteral("SELECT StateDescription FROM Users JOIN States "
                                                 "ON (StateID = Status) WHERE UserID = ") +
                                      id + QStringLiteral(";"));
    const QString note = one(
        db, QStringLiteral("SELECT Note FROM Users WHERE UserID = ") + id + QStringLiteral(";"));
    if (text(1) != state || text(2) != note) ++stale;
  }
  const qint64 ok = static_cast<qint64>(latencies.size());
  const qint64 newest =
      one(db, QStringLiteral("SELECT MAX(DeltaID) FROM StateDelta;")).toLongLong();
  const qint64 oldest =
      one(db, QStringLiteral("SELECT MIN(DeltaID) FROM StateDelta;")).toLongLong();
  const qint64 kept = one(db, QStringLiteral("SELECT COUNT(*) FROM StateDelta;")).toLongLong();
  const qint64 lost = ok - newest;  // every successful change appended exactly one row
  const bool journalWhole = kept == newest - oldest + 1 && kept <= 51 && (ok < 51 || kept == 51);
  const QString integrity = one(db, QStringLiteral("PRAGMA integrity_check;"));

  std::printf("writers %d x %d changes, %d users, %.1f s, %d board refreshes\n", o.writers,
              o.changes, o.users, writeSeconds, refreshes);
  std::printf("changes written %lld, errors %d, lost %lld, stale lines %d of %d\n",
              static_cast<long long>(ok), errors, static_cast<long long>(lost), stale,
              lines.rowCount());
  for (const QString& e : errorTexts) std::printf("  error: %s\n", qPrintable(e));
  std::printf("journal: ids %lld..%lld, %lld rows kept, whole %s\n", static_cast<long long>(oldest),
              static_cast<long long>(newest), static_cast<long long>(kept),
              journalWhole ? "yes" : "NO");
  std::printf("integrity_check: %s\n", qPrintable(integrity));
  std::printf("write latency ms: median %.1f, p90 %.1f, p99 %.1f, max %.1f\n",
              percentile(latencies, 0.5), percentile(latencies, 0.9), percentile(latencies, 0.99),
              percentile(latencies, 1.0));

  // Another client holds the exclusive lock; the board refreshes meanwhile (its worker
  // waits) and the window must keep answering.
  double worstGap = 0, menuMs = 0;
  if (o.holdSeconds > 0) {
    SqlDatabase holder;
    holder.setLocation(path);
    auto lock = std::make_unique<SqlTransaction>(holder, SqlTransaction::Lock::Exclusive);
    holder.execScript(QStringLiteral("UPDATE Groups SET GroupName = GroupName;"));
    Clock::advanceMs(51'000);
    board.RefreshTimerTimer();  // a timed refresh starts and waits for the file
    QElapsedTimer gap, held;
    gap.start();
    held.start();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
      worstGap = std::max(worstGap, static_cast<double>(gap.nsecsElapsed()) / 1e6);
      gap.restart();
    });
    tick.start(10);
    QMenu* menu = board.findChild<QMenu*>(QStringLiteral("menGroups"));
    while (held.elapsed() < o.holdSeconds * 1000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      if (menuMs == 0 && held.elapsed() > 1000) {
        QElapsedTimer m;
        m.start();
        menu->popup(QPoint(10, 10));
        while (!menu->isVisible()) QCoreApplication::processEvents();
        menuMs = static_cast<double>(m.nsecsElapsed()) / 1e6;
        menu->hide();
      }
    }
    tick.stop();
    lock->commit();
    lock.reset();
    std::printf(
        "with the exclusive lock held %d s: longest pause of the window %.1f ms, menu opened in "
        "%.1f ms\n",
        o.holdSeconds, worstGap, menuMs);
  }
  for (const QString& t : unexpected) std::printf("message box: %s\n", qPrintable(t.left(200)));
  // Writers that wait in turn wait alike: no write waits many times the usual.
  const double p50 = percentile(latencies, 0.5), p99 = percentile(latencies, 0.99);
  const bool fair = p99 <= 5 * p50;
  if (!fair) std::printf("p99 is %.1f times the median\n", p99 / p50);
  const bool pass = errors == 0 && lost == 0 && stale == 0 && journalWhole && fair &&
                    integrity == QStringLiteral("ok");
  std::printf("%s\n", pass ? "PASS" : "FAIL");
  return pass ? 0 : 1;
}
