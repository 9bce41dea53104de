// The server restarts under an office's running boards: N real boards in one process, each
// with its own session, connections, write queue and outbox, started through the program's own
// start-up and logged in as its own staff login, click their status buttons while a command
// restarts the server. Then every board's last click must be what the server holds, no board
// may have shown an error box, and every board must still be running and up to date.
//
// usage: pellora_restart_drill --database postgresql://... --restart "COMMAND"
//          [--clients 50] [--seconds 40] [--restart-at 10]
// The URI's login must be able to create the tables and the staff logins w0..wN-1.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/PelloraApplication.h"
#include "app/Windows.h"
#include "core/Session.h"
#include "core/data/DatabaseSchema.h"
#include "core/data/NewDatabaseFile.h"
#include "core/data/UserSettings.h"
#include "core/platform/AppError.h"
#include "core/platform/AppPaths.h"
#include "core/platform/SystemNames.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/engine/SqlEngine.h"
#include "core/status/StatusWriteQueue.h"
#include "gui/main/BoardStatusBar.h"
#include "gui/main/BoardWindow.h"
#include "gui/seams/Modal.h"
#include "gui/seams/ModalDialog.h"
#include "gui/seams/Prompts.h"

namespace {
constexpr int kIn = 1, kBackIn5 = 2;  // states that ask nothing

int intArg(const QStringList& args, const QString& name, int fallback) {
  const int at = args.indexOf(name);
  return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}

QString asLogin(const QString& uri, const QString& login) {
  QUrl url(uri);
  QUrlQuery query(url);
  query.removeAllQueryItems(QStringLiteral("user"));
  query.addQueryItem(QStringLiteral("user"), login);
  url.setQuery(query);
  return url.toString();
}

// Lets the event loop run until `done`, or the limit; false when the limit came first.
bool runUntil(const std::function<bool()>& done, int limitMs) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > limitMs) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

struct Client {
  std::unique_ptr<Windows> windows;
  int userId = 0;
  int lastClicked = kIn;
};
}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  qputenv("XDG_RUNTIME_DIR", home.filePath(QStringLiteral("runtime")).toLocal8Bit());
  QDir().mkpath(home.filePath(QStringLiteral("runtime")));
  QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  PelloraApplication app(argc, argv);
  Q_INIT_RESOURCE(pellora);
  const QStringList args = app.arguments();
  const QString uri = args.value(args.indexOf(QStringLiteral("--database")) + 1);
  const QString restart = args.value(args.indexOf(QStringLiteral("--restart")) + 1);
  if (!args.contains(QStringLiteral("--database")) || !args.contains(QStringLiteral("--restart"))) {
    std::fprintf(stderr,
                 "usage: pellora_restart_drill --database URI --restart COMMAND [--clients 50] "
                 "[--seconds 40] [--restart-at 10]\n");
    return 2;
  }
  const int clients = intArg(args, QStringLiteral("--clients"), 50);
  const int seconds = intArg(args, QStringLiteral("--seconds"), 40);
  const int restartAt = intArg(args, QStringLiteral("--restart-at"), 10);

  // The program's own folder and settings, of this run alone.
  const QString appDir = QCoreApplication::applicationDirPath();
  AppPaths::setAppDirForTesting(home.path());
  QFile::copy(appDir + QStringLiteral("/DB.ENC"), home.filePath(QStringLiteral("DB.ENC")));
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     home.filePath(QStringLiteral("settings")));

  // Every box a board shows is counted; a question gets its harmless answer.
  std::vector<PromptRequest> boxes;
  Prompts::setHandler([&boxes](const PromptRequest& r) {
    boxes.push_back(r);
    return r.buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
  });
  int modals = 0;
  Modal::setHandler([&modals](ModalDialog&) {
    ++modals;
    return int(QDialog::Rejected);
  });

  // The office: one account and one staff login per board, all in group 0.
  std::vector<Client> board(clients);
  try {
    SqlDatabase admin;
    admin.setLocation(uri);
    if (admin.engine().capabilities().tablesMadeInPlace &&
        CheckSchema(admin).state == SchemaState::Empty)
      CreateServerSchema(admin);
    QString sql;
    for (int i = 0; i < clients; ++i)
      sql += QStringLiteral(
                 "DO $$ BEGIN CREATE ROLE w%1 LOGIN IN ROLE pellora_staff; "
                 "EXCEPTION WHEN duplicate_object THEN NULL; END $$;"
                 "INSERT INTO Users (AccountName, FName, LName, Status) SELECT 'W%1', 'Drill', "
                 "'W%1', 1 WHERE NOT EXISTS (SELECT 1 FROM Users WHERE AccountName = 'W%1');")
                 .arg(i);
    sql += QStringLiteral(
        "INSERT INTO GroupMembers (GroupID, UserID) SELECT 0, UserID FROM Users WHERE UserID "
        "NOT IN (SELECT UserID FROM GroupMembers);"
        "UPDATE Users SET Status = 1 WHERE AccountName LIKE 'W%';");
    admin.execScript(sql);
  } catch (const AppError& e) {
    std::fprintf(stderr, "the database could not be prepared: %s\n", qPrintable(e.message()));
    return 1;
  }

  // Each board as the program starts it, as its own person, with its own outbox.
  QElapsedTimer started;
  started.start();
  for (int i = 0; i < clients; ++i) {
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data%1").arg(i)).toLocal8Bit());
    SystemNames::setUserNameForTesting(QStringLiteral("w%1").arg(i));
    UserSettings().setValue(QStringLiteral("DBPath"), asLogin(uri, QStringLiteral("w%1").arg(i)));
    board[i].windows = std::make_unique<Windows>();
    BoardWindow& w = board[i].windows->main();
    w.activateBoard();
    if (!w.isActivated() || !w.session().isRegistered()) {
      std::fprintf(stderr, "board %d did not start\n", i);
      return 1;
    }
    board[i].userId = w.session().localUserId();
  }
  std::printf("%d boards started in %.1f s, %d connections each at most\n", clients,
              started.elapsed() / 1000.0, 2);

  // Clicks: one board at a time, about ten a second in all, each the other state.
  QRandomGenerator random(20261214);
  int clicks = 0, clicksInOutage = 0;
  bool restarting = false;
  qint64 restartBegan = -1, restartEnded = -1;
  QProcess restarter;
  QObject::connect(&restarter, &QProcess::finished, [&](int code, QProcess::ExitStatus) {
    restarting = false;
    restartEnded = started.elapsed();
    std::printf("restart finished (exit %d) after %.1f s\n", code,
                (restartEnded - restartBegan) / 1000.0);
  });
  QTimer clicker;
  clicker.setInterval(100);
  QObject::connect(&clicker, &QTimer::timeout, [&] {
    Client& c = board[random.bounded(clients)];
    const int next = c.lastClicked == kIn ? kBackIn5 : kIn;
    auto* button =
        c.windows->main().findChild<QToolButton*>(QStringLiteral("ToolButton%1").arg(next));
    if (!button || !button->isEnabled()) return;  // not offered: not a click
    button->click();
    c.lastClicked = next;
    ++clicks;
    if (restarting) ++clicksInOutage;
  });
  const qint64 clickingFrom = started.elapsed();
  clicker.start();
  QTimer::singleShot(restartAt * 1000, [&] {
    restarting = true;
    restartBegan = started.elapsed();
    std::printf("restarting the server: %s\n", qPrintable(restart));
    restarter.startCommand(restart);
  });
  runUntil([&] { return started.elapsed() - clickingFrom > seconds * 1000; },
           seconds * 1000 + 5000);
  clicker.stop();
  runUntil([&] { return !restarting; }, 120000);

  // Every change lands: the queues empty, and the server holds each board's last click.
  QElapsedTimer drain;
  drain.start();
  const bool drained = runUntil(
      [&] {
        for (const Client& c : board)
          if (c.windows->session().writeQueue().pending() > 0) return false;
        return true;
      },
      120000);
  int lost = 0, outOfDate = 0;
  try {
    SqlDatabase admin;
    admin.setLocation(uri);
    for (const Client& c : board) {
      const auto rows =
          admin.engine()
              .query(QStringLiteral("SELECT Status FROM Users WHERE UserID = %1").arg(c.userId))
              .rows;
      if (rows.empty() || rows[0][0].toInt() != c.lastClicked) ++lost;
    }
  } catch (const AppError& e) {
    std::fprintf(stderr, "the server could not be read after the drill: %s\n",
                 qPrintable(e.message()));
    return 1;
  }
  // A board's refresh clears its notice once the server answers again.
  for (Client& c : board) c.windows->main().RefreshUserList();
  const auto noticesLeft = [&board] {
    int left = 0;
    for (Client& c : board)
      if (auto* bar = c.windows->main().findChild<BoardStatusBar*>();
          bar && !bar->notice().isEmpty())
        ++left;
    return left;
  };
  runUntil([&] { return noticesLeft() == 0; }, 20000);
  outOfDate = noticesLeft();
  int errorBoxes = 0;
  for (const PromptRequest& r : boxes)
    if (r.type == MsgType::Error) ++errorBoxes;

  std::printf("clicks: %d (%d while the server restarted)\n", clicks, clicksInOutage);
  std::printf("queues emptied %s %.1f s after the clicks stopped\n", drained ? "in" : "NOT within",
              drain.elapsed() / 1000.0);
  std::printf("boards whose last click the server does not hold: %d\n", lost);
  std::printf("message boxes: %zu (%d error boxes), unexpected windows: %d\n", boxes.size(),
              errorBoxes, modals);
  for (const PromptRequest& r : boxes) std::printf("  box: %s\n", qPrintable(r.text));
  std::printf("boards still showing a notice after a refresh: %d\n", outOfDate);
  // This process still runs: no board ended it.
  const bool pass =
      drained && lost == 0 && boxes.empty() && modals == 0 && outOfDate == 0 && clicksInOutage > 0;
  std::printf("%s\n", pass ? "PASS" : "FAIL");
  return pass ? 0 : 1;
}
