// The tray, the window's visibility, and one running copy per user.
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMenu>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "BoardFixture.h"
#include "app/SingleInstance.h"
#include "core/platform/PrivateFolder.h"
#include "core/platform/SystemNames.h"
#include "gui/dialogs/GroupNamePrompt.h"

// trayEntries pops the tray menu first so its entries are current, then lists their captions with
// "-" for each separator, so a single comparison checks order, captions and separators.
class Tray : public BoardTest {
 protected:
  QStringList trayEntries() {
    // The Show/Hide caption follows the window's visibility as the menu pops up, as the two lists
    // below show.
    frmMain->TrayMenuPopup();
    QStringList out;
    for (QAction* a : frmMain->trayMenu()->actions()) out << (a->isSeparator() ? "-" : a->text());
    return out;
  }
};

// A double click on the icon hides a visible board and brings back a hidden or minimised one, and
// the toggle entry reads Hide or Show to match.
TEST_F(Tray, TheIconTogglesTheBoardAndTheMenuFollows) {
  start();
  frmMain->show();
  EXPECT_EQ(trayEntries(), QStringList({"ChangeStatus", "-", "Hide", "-", "Close"}));
  frmMain->TrayIconDblClick();
  EXPECT_FALSE(frmMain->isVisible());
  EXPECT_EQ(trayEntries(), QStringList({"ChangeStatus", "-", "Show", "-", "Close"}));
  // The menu's toggle entry, found by its object name, does the same as the double click.
  child<QAction>(*frmMain->trayMenu(), "ToggleVisible")->trigger();
  EXPECT_TRUE(frmMain->isVisible());
  frmMain->showMinimized();
  frmMain->TrayIconDblClick();  // minimised counts as out of sight: it comes back
  EXPECT_FALSE(frmMain->isMinimized());
}

// With a colleague selected, the tray's Change Status moves the selection to the local user before
// showing the user menu, so DND lands on the local user and the colleague stays at 1.
TEST_F(Tray, ChangeStatusActsOnOneselfWhateverLineIsSelected) {
  const int colleague = insertUser("COLL", "Col", "League");
  start(true);
  userList(*frmMain)->setCurrentIndex(lineOf(*frmMain, colleague).index());
  ASSERT_EQ(session().selectedUserId(), colleague);
  frmMain->menChangeStatusClick();
  // The popup is hidden at once; its actions still trigger.
  frmMain->userMenu()->hide();
  EXPECT_EQ(session().selectedUserId(), localId);
  for (QAction* a : frmMain->userMenu()->actions())
    if (a->text() == "DND") a->trigger();
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(scalar(QString("SELECT Status FROM Users WHERE UserID = %1;").arg(localId)), 5);
  EXPECT_EQ(scalar(QString("SELECT Status FROM Users WHERE UserID = %1;").arg(colleague)), 1);
}

// The board is hidden, and a dialog is shown and closed as the only visible window. Qt quits when
// the last window closes unless told otherwise, so exec() returning 5 from the 300 ms timer, not
// 0, proves the loop kept running.
TEST_F(Tray, ClosingABoxWhileTheBoardIsHiddenDoesNotEndTheProgram) {
  start();
  frmMain->hide();
  // singleShot(0) runs only once exec() below has started the event loop.
  QTimer::singleShot(0, [this] {
    frmGroupNamePrompt->show();  // the only window on screen, then closed
    frmGroupNamePrompt->close();
  });
  QTimer::singleShot(300, [] { QCoreApplication::exit(5); });
  EXPECT_EQ(QCoreApplication::exec(), 5);  // still running until told otherwise
}

// Without a tray the board has nowhere to hide, so closing it must end the loop with 0 well before
// the 5 s fallback exits with 5; the ASSERT stops the case on a desktop that has a tray.
TEST_F(Tray, WithoutATrayClosingTheWindowEndsTheProgram) {
  start();
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "this test needs a desktop without one";
  frmMain->show();
  QTimer::singleShot(0, [this] { frmMain->close(); });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(5); });
  EXPECT_EQ(QCoreApplication::exec(), 0);  // ended by the close, not left running hidden
  EXPECT_FALSE(frmMain->isVisible());
  EXPECT_TRUE(prompts().empty()) << promptTexts().join('|').toStdString();
}

namespace {
// Runs a nested event loop until the signal arrives or 5 s pass, and returns true only when the
// signal came first, because a timeout leaves the single-shot timer inactive. A signal emitted
// before the call is missed and gives false after the full wait. The string-based connect is used
// because the signal is passed as a SIGNAL() string.
bool waitFor(QObject* sender, const char* signal) {
  QEventLoop loop;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(sender, signal, &loop, SLOT(quit()));
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  limit.start(5000);
  loop.exec();
  return limit.isActive();
}
}  // namespace

// Each case gets a fresh temporary folder as base; QTemporaryDir removes it with its contents when
// the fixture ends.
class SingleCopy : public PelloraTest {
 protected:
  // Only root can make a folder that belongs to another user.
  static bool canGiveAway() { return ::geteuid() == 0; }
  static void giveAway(const QString& folder) {
    // Hands the folder to uid and gid 65534; changing ownership needs root here, so callers check
    // canGiveAway first.
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
  }
  // lstat reports a symlink itself rather than its target, and a failed call yields mode 0, so any
  // type or permission check on a missing path fails.
  static mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
  }
  QTemporaryDir base;  // mode 0700, this user's
};

// The first guard creates the missing folder with mode 0700 and puts its socket and lock inside; a
// second guard with the same key finds it running, and its request makes the first emit
// comeForward.
TEST_F(SingleCopy, ASecondCopyFindsTheFirstAndAsksItToComeForward) {
  const QString folder = base.filePath("guard");  // missing: made private
  SingleInstance first("pellora-test", folder);
  ASSERT_EQ(first.start(), SingleInstance::Outcome::First) << first.problem().toStdString();
  // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
  // type bits.
  EXPECT_EQ(modeOf(folder) & 07777, 0700u);
  // The socket and the lock are inside the folder, none in the shared temp folder.
  EXPECT_TRUE(S_ISSOCK(modeOf(QDir(folder).filePath("pellora-test"))));
  EXPECT_TRUE(QFile::exists(QDir(folder).filePath("pellora-test.lock")));
  // Nothing under the key is left in the shared temp folder.
  EXPECT_FALSE(QFile::exists(QDir(QDir::tempPath()).filePath("pellora-test")));
  SingleInstance second("pellora-test", folder);
  EXPECT_EQ(second.start(), SingleInstance::Outcome::AlreadyRunning);
  second.askRunningCopyForward();
  EXPECT_TRUE(waitFor(&first, SIGNAL(comeForward())));
}

// A folder another user could have made, opened or pointed elsewhere is not used: the
// program runs unguarded and says so, and it never talks to a server found there.
TEST_F(SingleCopy, AFolderThatIsNotPrivateIsRefusedAndTheProgramRunsWithAWarning) {
  // "own" is a private folder the link case points at, so that case is refused only because the
  // path is a link.
  ASSERT_TRUE(QDir(base.path()).mkpath("own"));
  // Each case builds the guard's folder in a way the guard refuses and gives the start of the
  // problem text expected.
  struct Case {
    const char* name;
    const char* folder;
    std::function<void(const QString&)> make;
    const char* problem;
  } cases[] = {
      {"open to all", "open",
       [](const QString& f) {
         ASSERT_TRUE(QDir().mkpath(f));
         ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), 0777), 0);
       },
       "other users can open it (mode 0777)"},
      {"open to the group", "group",
       [](const QString& f) {
         ASSERT_TRUE(QDir().mkpath(f));
         // 02770 adds setgid and group access; the group bits alone get it refused, reported as
         // mode 2770.
         ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), 02770), 0);
       },
       "other users can open it (mode 2770)"},
      {"someone else's", "foreign",
       [](const QString& f) {
         ASSERT_TRUE(QDir().mkpath(f));
         giveAway(f);
       },
       "it belongs to another user"},
      {"a link to a folder of ours", "link",
       [this](const QString& f) { ASSERT_TRUE(QFile::link(base.filePath("own"), f)); },
       "it is not a folder"},
      {"a file", "file",
       [](const QString& f) {
         QFile file(f);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
       },
       "it is not a folder"},
      {"in a folder that does not exist", "missing/guard", [](const QString&) {},
       "it cannot be made ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Giving a folder away needs root, so the foreign case is skipped otherwise.
    if (QString(c.folder) == "foreign" && !canGiveAway()) continue;
    // Cleared so each case's single warning is counted alone.
    prompts_.clear();
    const QString folder = base.filePath(c.folder);
    c.make(folder);
    // Someone waits there under the guard's name for the program's messages.
    QLocalServer rogue;
    // The server can only listen where the path is a directory; for the file and missing cases
    // listening is false and the connection check below is skipped.
    const bool listening = QFileInfo(folder).isDir() && rogue.listen(folder + "/pellora-test");
    SingleInstance guard("pellora-test", folder);
    // admit() still returns true: the program runs unguarded after the warning.
    EXPECT_TRUE(guard.admit());
    EXPECT_TRUE(guard.problem().startsWith(c.problem)) << guard.problem().toStdString();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].type, MsgType::Warning);
    EXPECT_EQ(prompts()[0].text,
              "The folder " + folder + " cannot hold the guard against a second copy of Pellora: " +
                  guard.problem() + ". Pellora runs, but a second copy cannot be detected.");
    // No lock file is created in a refused folder.
    EXPECT_FALSE(QFile::exists(folder + "/pellora-test.lock"));
    if (listening) {
      // A zero timeout only looks for a connection already pending; the guard must not have
      // connected to the server found there.
      EXPECT_FALSE(rogue.waitForNewConnection(0));
    }
  }
}

// Without a runtime folder of the user's, the guard's folder is one of its own in the temp
// folder, never a runtime folder someone else may have made.
TEST_F(SingleCopy, TheGuardsFolderIsInTheUsersRuntimeFolderOrOneOfItsOwnInTemp) {
  ASSERT_TRUE(QDir(base.path()).mkpath("runtime"));
  ASSERT_TRUE(QDir(base.path()).mkpath("tmp"));
  // Someone else's: made here as root, or the root folder as anyone else.
  QString foreign = "/";
  // As root a folder is given to another user; otherwise "/" serves, since it belongs to root.
  if (canGiveAway()) {
    foreign = base.filePath("foreign");
    ASSERT_TRUE(QDir().mkpath(foreign));
    giveAway(foreign);
  }
  // The temp fallback is a folder in tmp named with the program's prefix and the effective uid.
  const QString inTemp = base.filePath("tmp/pellora-") + QString::number(::geteuid());
  // Only an absolute runtime folder that exists and is the user's own is taken, gaining a
  // subfolder; an empty, relative, missing or foreign one falls back to the uid-named folder in
  // temp.
  struct Case {
    QByteArray runtime;
    QString expected;
  } cases[] = {
      {QFile::encodeName(base.filePath("runtime")), base.filePath("runtime/pellora")},
      {QByteArray(), inTemp},
      {"relative/runtime", inTemp},
      {QFile::encodeName(base.filePath("gone")), inTemp},
      {QFile::encodeName(foreign), inTemp},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PrivateFolder::choose(c.runtime, base.filePath("tmp")), c.expected)
        << c.runtime.constData();
  // Another user made it first: refused, the program runs unguarded.
  if (!canGiveAway()) return;
  // The fallback folder, made first and handed to another user, is refused as well, leaving the
  // program Undetectable.
  ASSERT_TRUE(QDir().mkpath(inTemp));
  giveAway(inTemp);
  SingleInstance guard("pellora-test", PrivateFolder::choose(QByteArray(), base.filePath("tmp")));
  EXPECT_EQ(guard.start(), SingleInstance::Outcome::Undetectable);
  EXPECT_EQ(guard.problem(), "it belongs to another user");
}

// The 110-character name pushes the socket path past the length a Unix socket address can hold, so
// listening fails; whatever the guard did with the lock, it must be free afterwards, which a fresh
// QLockFile's immediate tryLock proves.
TEST_F(SingleCopy, AServerThatCannotListenLeavesTheLockFreeAndTheProgramUnguarded) {
  // A socket path longer than the system takes.
  const QString folder = base.filePath(QString(110, 'f'));
  SingleInstance guard("pellora-test", folder);
  EXPECT_EQ(guard.start(), SingleInstance::Outcome::Undetectable);
  EXPECT_TRUE(guard.problem().startsWith("the program cannot listen in it ("))
      << guard.problem().toStdString();
  QLockFile lock(folder + "/pellora-test.lock");
  EXPECT_TRUE(lock.tryLock(0));
}

// The running copy comes forward only after the user has read the message, or it would
// cover the box.
TEST_F(SingleCopy, ASecondStartShowsTheMessageFirstThenBringsTheRunningCopyForward) {
  // The test process plays a running copy by holding the lock and listening on the socket. The
  // prompt handler records whether the second copy had already connected when the message showed;
  // it must not have, and a connection sending "forward\n" must follow.
  const QString folder = base.filePath("guard");
  ASSERT_TRUE(PrivateFolder::ensure(folder).isEmpty());
  QLockFile running(folder + "/pellora-test.lock");  // a running copy: its lock and server
  ASSERT_TRUE(running.tryLock(0));
  QLocalServer server;
  ASSERT_TRUE(server.listen(folder + "/pellora-test"));
  // Starts true so the check fails if the handler never runs.
  bool askedBeforeTheMessage = true;
  Prompts::setHandler([&](const PromptRequest& r) {
    prompts_.push_back(r);
    // Runs while the message is up, before the answer returns, so any connection made earlier
    // would already be pending here.
    askedBeforeTheMessage = server.waitForNewConnection(0);
    return MsgAnswer::Ok;
  });
  SingleInstance second("pellora-test", folder);
  // admit() returns false: this copy does not go on.
  EXPECT_FALSE(second.admit());
  EXPECT_EQ(promptTexts(), QStringList({"\"Pellora\" was already started..."}));
  EXPECT_EQ(prompts()[0].type, MsgType::Information);
  EXPECT_FALSE(askedBeforeTheMessage);
  ASSERT_TRUE(server.waitForNewConnection(5000));
  QLocalSocket* peer = server.nextPendingConnection();
  ASSERT_NE(peer, nullptr);
  peer->waitForReadyRead(5000);
  EXPECT_EQ(peer->readAll(), "forward\n");
}

// The real program is launched with its runtime folder in a private 0700 temp folder, its config
// elsewhere, and the offscreen platform so no display is needed. Once its lock names its pid, a
// second guard finds it running; after a SIGKILL the lock file stays behind, yet the next start
// takes it over, since QLockFile treats a lock whose process no longer runs on this host as stale.
TEST_F(SingleCopy, TheRealProgramHoldsTheGuardAndAKilledCopyDoesNotStopTheNextStart) {
  QTemporaryDir runtime, config;
  QFile::setPermissions(runtime.path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_RUNTIME_DIR", runtime.path());
  env.insert("XDG_CONFIG_HOME", config.path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(env);
  program.start(PELLORA_EXECUTABLE, {});
  ASSERT_TRUE(program.waitForStarted());
  // Resetting the name lets defaultKey below compute the same key as the launched program.
  SystemNames::setUserNameForTesting(QString());  // the program's own user
  const QString key = SingleInstance::defaultKey();
  const QString folder = QDir(runtime.path()).filePath("pellora");
  const QString lock = QDir(folder).filePath(key + ".lock");
  // Killed only once the lock names it: a copy killed before that is the next test's case.
  QLockFile probe(lock);
  qint64 pid = 0;
  QString host, app;
  // Polls up to 100 times at 50 ms, about 5 s, for the lock to name a process; waitForFinished
  // serves as a pause that ends early if the program exits.
  for (int i = 0; i < 100 && !probe.getLockInfo(&pid, &host, &app); ++i)
    program.waitForFinished(50);
  ASSERT_EQ(pid, program.processId()) << "the program took no lock";
  {
    // The scope ends the second guard before the kill so it holds nothing afterwards.
    SingleInstance second(key, folder);
    EXPECT_EQ(second.start(), SingleInstance::Outcome::AlreadyRunning);
  }
  program.kill();  // kill -9
  program.waitForFinished();
  SingleInstance next(key, folder);
  EXPECT_EQ(next.start(), SingleInstance::Outcome::First);
}

// An empty lock file, as left by a copy killed before writing its pid, blocks others only while
// its modification time is recent: age 0 gives AlreadyRunning, 60 s gives First, and a time 60 s
// ahead counts as stale too. A filled lock held by this live process stays AlreadyRunning even
// when dated 3600 × 24 × 21 s = 21 days back.
TEST_F(SingleCopy, ALockItsCopyNeverFilledStopsOtherStartsOnlyForAMoment) {
  const QString folder = base.filePath("guard");
  ASSERT_TRUE(PrivateFolder::ensure(folder).isEmpty());
  const QString lock = QDir(folder).filePath("pellora-test.lock");
  struct Case {
    const char* what;
    bool filled;
    int ageSeconds;
    SingleInstance::Outcome outcome;
  } cases[] = {
      {"a copy filling its lock now", false, 0, SingleInstance::Outcome::AlreadyRunning},
      {"a copy killed before filling it", false, 60, SingleInstance::Outcome::First},
      {"the same, dated ahead by a clock set back", false, -60, SingleInstance::Outcome::First},
      {"a copy running for weeks", true, 3600 * 24 * 21, SingleInstance::Outcome::AlreadyRunning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QLockFile running(lock);  // this test process stands for the running copy
    if (c.filled) {
      ASSERT_TRUE(running.tryLock(0));
    } else {
      QFile empty(lock);
      ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    QFile file(lock);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // A positive age backdates the lock; a negative age dates it ahead.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-c.ageSeconds),
                                 QFileDevice::FileModificationTime));
    file.close();
    {
      SingleInstance next("pellora-test", folder);
      EXPECT_EQ(next.start(), c.outcome);
    }
    // The lock is released and removed so each case starts with no lock file.
    running.unlock();
    QFile::remove(lock);
  }
}
