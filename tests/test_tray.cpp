// The tray, the window's visibility, and one running copy per user.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "BoardFixture.h"
#include "app/SingleInstance.h"
#include "core/platform/SystemNames.h"
#include "gui/dialogs/TfrmGroupNamePrompt.h"

class Tray : public BoardTest {
 protected:
  QStringList trayEntries() {
    frmMain->TrayMenuPopup();
    QStringList out;
    for (QAction* a : frmMain->trayMenu()->actions()) out << (a->isSeparator() ? "-" : a->text());
    return out;
  }
};

TEST_F(Tray, TheIconTogglesTheBoardAndTheMenuFollows) {
  start();
  frmMain->show();
  EXPECT_EQ(trayEntries(), QStringList({"ChangeStatus", "-", "Hide", "-", "Close"}));
  frmMain->TrayIconDblClick();
  EXPECT_FALSE(frmMain->isVisible());
  EXPECT_EQ(trayEntries(), QStringList({"ChangeStatus", "-", "Show", "-", "Close"}));
  child<QAction>(*frmMain->trayMenu(), "ToggleVisible")->trigger();
  EXPECT_TRUE(frmMain->isVisible());
  frmMain->showMinimized();
  frmMain->TrayIconDblClick();  // minimised counts as out of sight: it comes back
  EXPECT_FALSE(frmMain->isMinimized());
}

TEST_F(Tray, ChangeStatusActsOnOneselfWhateverLineIsSelected) {
  const int colleague = insertUser("COLL", "Col", "League");
  start(true);
  userList(*frmMain)->setCurrentItem(lineOf(*frmMain, colleague));
  ASSERT_EQ(session().selectedUserId(), colleague);
  frmMain->menChangeStatusClick();
  frmMain->userMenu()->hide();
  EXPECT_EQ(session().selectedUserId(), localId);
  for (QAction* a : frmMain->userMenu()->actions())
    if (a->text() == "DND") a->trigger();
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(scalar(QString("SELECT Status FROM Users WHERE UserID = %1;").arg(localId)), 5);
  EXPECT_EQ(scalar(QString("SELECT Status FROM Users WHERE UserID = %1;").arg(colleague)), 1);
}

TEST_F(Tray, ClosingABoxWhileTheBoardIsHiddenDoesNotEndTheProgram) {
  start();
  frmMain->hide();
  QTimer::singleShot(0, [this] {
    frmGroupNamePrompt->show();  // the only window on screen, then closed
    frmGroupNamePrompt->close();
  });
  QTimer::singleShot(300, [] { QCoreApplication::exit(5); });
  EXPECT_EQ(QCoreApplication::exec(), 5);  // still running until told otherwise
}

namespace {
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

class SingleCopy : public PelloraTest {};

TEST_F(SingleCopy, ASecondCopyAsksTheFirstToComeForward) {
  QTemporaryDir folder;
  {
    SingleInstance first("pellora-test", folder.path());
    ASSERT_EQ(first.start(), SingleInstance::Outcome::First);
    SingleInstance second("pellora-test", folder.path());
    EXPECT_EQ(second.start(), SingleInstance::Outcome::AlreadyRunning);
    EXPECT_TRUE(waitFor(&first, SIGNAL(comeForward())));
  }
  // No folder to put the lock in: the program runs, undetected.
  SingleInstance nowhere("pellora-test", folder.filePath("missing"));
  EXPECT_EQ(nowhere.start(), SingleInstance::Outcome::Undetectable);
}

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
  SystemNames::setUserNameForTesting(QString());  // the program's own user
  const QString key = SingleInstance::defaultKey();
  const QString lock = QDir(runtime.path()).filePath(key + ".lock");
  for (int i = 0; i < 100 && !QFile::exists(lock); ++i) program.waitForFinished(50);
  ASSERT_TRUE(QFile::exists(lock)) << "the program took no lock";
  {
    SingleInstance second(key, runtime.path());
    EXPECT_EQ(second.start(), SingleInstance::Outcome::AlreadyRunning);
  }
  program.kill();  // kill -9
  program.waitForFinished();
  SingleInstance next(key, runtime.path());
  EXPECT_EQ(next.start(), SingleInstance::Outcome::First);
}
