/*
 * Test support: Qt warnings are trapped, and any of them fails the test at TearDown. SetUp points
 * the app folder, settings and user name at a temporary folder and fixes the clock. It also
 * installs handlers that answer prompts, modal windows and file dialogs from queues the test fills
 * beforehand, failing on any unscripted one. Each database helper opens its own connection to
 * setupLocation(). createForms and destroyForms make and drop the windows together with the global
 * pointers to them, and the wait helpers pump events for at most ten seconds.
 */
#include "Fixture.h"

#include <sys/stat.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QThread>

#include "core/data/NewDatabaseFile.h"
#include "core/data/UserSettings.h"
#include "core/messaging/MessageStore.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Clock.h"
#include "core/platform/SystemNames.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlQuery.h"
#include "core/sql/SqlText.h"
#include "core/status/StatusWriter.h"
#include "gui/main/BoardRefresher.h"
#include "gui/main/BoardWindow.h"
#include "gui/seams/Failures.h"

namespace {
QStringList trappedWarnings;

void trap(QtMsgType type, const QMessageLogContext&, const QString& msg) {
  // Debug and info messages are dropped; warnings, criticals and fatals are kept and printed.
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  // The offscreen platform cannot raise windows; that is no fault of the program.
  if (msg.startsWith(QStringLiteral("This plugin does not support"))) return;
  trappedWarnings << msg;
  fprintf(stderr, "Qt message: %s\n", qPrintable(msg));
}
}  // namespace

void installWarningTrap() {
  qInstallMessageHandler(trap);
}

QByteArray shippedDbEnc() {
  QFile f(QStringLiteral(PELLORA_DB_ENC));
  // An unreadable file gives an empty array.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void createTestDatabase(const QString& path) {
  CreateDatabaseFile(QStringLiteral(PELLORA_DB_ENC), path);
}

void PelloraTest::SetUp() {
  trappedWarnings.clear();
  ASSERT_TRUE(tmp_.isValid());
  // The shared folder as offices set it up: the group's, group-writable, set-group-id.
  ASSERT_EQ(::chmod(QFile::encodeName(tmp_.path()).constData(), 02770), 0);
  AppPaths::setAppDirForTesting(tmp_.path());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     path(QStringLiteral("settings")));
  QFile::copy(QStringLiteral(PELLORA_DB_ENC), path(QStringLiteral("DB.ENC")));
  SystemNames::setUserNameForTesting(QStringLiteral("tester"));
  // With the clock fixed, every time the program works out is the same on each run.
  Clock::setFixed(QDateTime(QDate(2026, 3, 11), QTime(10, 0, 0)));  // a Wednesday
  Prompts::setHandler([this](const PromptRequest& r) {
    prompts_.push_back(r);
    // Enter must not be what deletes or overwrites: a question takes Enter as Yes only
    // where Yes is known to be harmless.
    static const QStringList harmlessYes = {QStringLiteral(
        "The database location is not set.\r\nDo you want to set the location?\r\n\r\n"
        "Click [Open Existing\u2026] to set the location of an existing database\r\n"
        "Click [Create New\u2026] to create a new database\r\n"
        "Click [Quit] to quit the application.")};
    // Checked before any answer is given, so even an Ok-only prompt with Yes as its default is
    // reported.
    if (r.defaultButton == MsgAnswer::Yes && !harmlessYes.contains(r.text))
      ADD_FAILURE() << "Enter answers Yes to: " << r.text.toStdString();
    // Ok-only prompts never take from the queue, so a test scripts answers only for real
    // questions.
    if (r.buttons == MsgButtons::Ok) return MsgAnswer::Ok;  // nothing to decide
    if (!answers_.empty()) {
      // Answers are used in the order the questions are asked.
      const MsgAnswer a = answers_.front();
      answers_.pop_front();
      return a;
    }
    ADD_FAILURE() << "Unanswered question: " << r.text.toStdString();
    // The test has already failed; Cancel lets the program carry on.
    return MsgAnswer::Cancel;
  });
  Modal::setHandler([this](ModalDialog& f) {
    if (modals_.empty()) {
      ADD_FAILURE() << "Unexpected modal window: " << f.metaObject()->className();
      return int(QDialog::Rejected);
    }
    // Each scripted handler gets the dialog, drives it, and returns its result code.
    auto h = std::move(modals_.front());
    modals_.pop_front();
    return h(f);
  });
  Modal::setFileHandler([this](bool, const QString&) {
    if (files_.empty()) {
      ADD_FAILURE() << "Unexpected file dialog";
      return QString();
    }
    const QString f = files_.front();
    files_.pop_front();
    return f;
  });
  Modal::setPrintHandler([](QPrinter&) {
    ADD_FAILURE() << "Unexpected print dialog";
    return false;
  });
}

void PelloraTest::TearDown() {
  // Windows go first, while the scripted handlers are still installed, so a prompt raised during
  // teardown still reaches them.
  destroyForms();
  Prompts::setHandler(nullptr);
  Modal::setHandler(nullptr);
  Modal::setFileHandler(nullptr);
  Modal::setPrintHandler(nullptr);
  // Cleared so that no later test reports to a sink set up by this one.
  Failures::setSink(nullptr);
  SystemNames::setUserNameForTesting(QString());
  AppPaths::setAppDirForTesting(QString());
  Clock::useSystem();
  // Any warning trapped during the test, teardown included, fails it here with every message
  // listed.
  EXPECT_TRUE(trappedWarnings.isEmpty()) << trappedWarnings.join(QLatin1Char('\n')).toStdString();
}

QStringList PelloraTest::promptTexts() const {
  QStringList out;
  for (const auto& p : prompts_) out << p.text;
  return out;
}

void PelloraTest::expectNoPendingScripts() {
  EXPECT_TRUE(answers_.empty()) << answers_.size() << " answers left";
  EXPECT_TRUE(modals_.empty()) << modals_.size() << " modal handlers left";
  EXPECT_TRUE(files_.empty()) << files_.size() << " file answers left";
}

void PelloraTest::createForms() {
  windows_ = std::make_unique<Windows>();
  frmMain = &windows_->main();
  frmSplash = &windows_->splash();
  frmDBFile = &windows_->dbFile();
  frmStaffDetailUpdate = &windows_->staffDetails();
  frmSelectGroups = &windows_->selectGroups();
  frmStatus = &windows_->status();
  frmGroupNamePrompt = &windows_->groupNamePrompt();
}

bool PelloraTest::waitForTimedRefresh(const BoardWindow& board) {
  auto* refresher = board.findChild<BoardRefresher*>();
  // No refresher means no timed refresh to wait for.
  if (!refresher) return false;
  QEventLoop loop;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(refresher, &BoardRefresher::timedRefreshDone, &loop, &QEventLoop::quit);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  limit.start(10000);
  loop.exec();
  // The limit still running means the refresh finished within ten seconds.
  return limit.isActive();
}

bool PelloraTest::waitUntil(const std::function<bool()>& done) {
  QElapsedTimer limit;
  limit.start();
  // Returns true at once if done already; otherwise it checks again after each short pass of
  // events and a 1 ms sleep.
  while (!done()) {
    if (limit.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return true;
}

void PelloraTest::destroyForms() {
  // Resetting destroys every window; the pointers are cleared after so none is left pointing at a
  // deleted window.
  windows_.reset();
  frmMain = nullptr;
  frmSplash = nullptr;
  frmDBFile = nullptr;
  frmStaffDetailUpdate = nullptr;
  frmSelectGroups = nullptr;
  frmStatus = nullptr;
  frmGroupNamePrompt = nullptr;
}

void PelloraTest::useDatabase(const QString& file) {
  UserSettings().setValue(QStringLiteral("DBPath"), file);
}

QVariant PelloraTest::storedDBPath() {
  return UserSettings().value(QStringLiteral("DBPath"));
}

void PelloraTest::exec(const QString& sql) {
  // Each call opens a fresh connection to the setup location, independent of the board's own.
  SqlDatabase db;
  db.setLocation(setupLocation());
  db.execScript(sql);
}

void PelloraTest::appendJournal(int userId, int stateId, const QString& note) {
  SqlDatabase db;
  db.setLocation(setupLocation());
  StatusWriter(db).appendJournal(userId, stateId, note);
}

void PelloraTest::sendAs(int from, int to, const QString& subject, const QString& body) {
  SqlDatabase db;
  db.setLocation(setupLocation());
  MessageStore(db).send(from, to, Clock::now(), subject, body);
}

std::optional<SqlField> PelloraTest::firstField(const QString& sql) {
  SqlDatabase db;
  db.setLocation(setupLocation());
  SqlQuery q(db);
  q.setText(sql);
  q.open();
  // No row gives nullopt, which scalar turns into -1 and text into "<no row>".
  if (q.eof()) return std::nullopt;
  return q.field(0);
}

qint64 PelloraTest::scalar(const QString& sql) {
  const auto f = firstField(sql);
  return f ? f->asInt64() : -1;
}

QString PelloraTest::text(const QString& sql) {
  const auto f = firstField(sql);
  return f ? f->asString() : QStringLiteral("<no row>");
}

int PelloraTest::insertUser(const QString& account, const QString& first, const QString& last,
                            bool admin, int status, const QString& note, int group) {
  auto quote = [](const QString& s) {
    // Text values are escaped by QuoteText and wrapped in single quotes.
    return QLatin1Char('\'') + QuoteText(s) + QLatin1Char('\'');
  };
  exec(QStringLiteral("INSERT INTO Users (AccountName,FName,LName,Administrator,Status,Note) "
                      "VALUES(%1,%2,%3,%4,%5,%6);")
           .arg(quote(account), quote(first), quote(last),
                admin ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), QString::number(status),
                quote(note)));
  // The new user's id is read back as the largest UserID in Users.
  const int id = static_cast<int>(scalar(QStringLiteral("SELECT MAX(UserID) FROM Users;")));
  // A negative group leaves the new user in no group.
  if (group >= 0)
    exec(QStringLiteral("INSERT INTO GroupMembers (GroupID,UserID) VALUES(%1,%2);")
             .arg(group)
             .arg(id));
  return id;
}
