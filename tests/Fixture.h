#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "ShownLine.h"
#include "app/Windows.h"
#include "core/Session.h"
#include "core/sql/SqlQuery.h"
#include "gui/seams/Modal.h"
#include "gui/seams/ModalDialog.h"
#include "gui/seams/Prompts.h"

class SqlDatabase;
class DatabaseLocationDialog;
class GroupNamePrompt;
class BoardWindow;
class GroupMembershipDialog;
class SplashScreen;
class StaffDetailsDialog;
class StatusDialog;
class SearchDialog;

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(MsgAnswer a, std::ostream* os) {
  static const char* const names[] = {"Ok", "Yes", "No", "Cancel"};
  *os << names[static_cast<int>(a)];
}

// A child widget or object by its object name; fails the test when there is none.
template <class T>
T* child(const QObject* parent, const QString& name) {
  T* found = parent->findChild<T*>(name);
  EXPECT_NE(found, nullptr) << "no child " << name.toStdString();
  return found;
}
template <class T>
T* child(const QObject& parent, const QString& name) {
  return child<T>(&parent, name);
}

// Qt warnings fail the test that caused them.
void installWarningTrap();

// Makes a database at `path` from the shipped DB.ENC.
void createTestDatabase(const QString& path);
QByteArray shippedDbEnc();

// One test's world: its own folder beside the "executable" (config.txt, DB.ENC,
// ErrLog.txt), its own settings, a fixed clock, a logon name, and scripted answers for
// every message box, modal window and file dialog. Unanswered prompts fail the test.
class PelloraTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString dir() const { return tmp_.path() + QLatin1Char('/'); }
  QString path(const QString& name) const { return dir() + name; }

  // Scripts. Answers go to the questions in turn; boxes with only OK need none.
  void answer(MsgAnswer a) { answers_.push_back(a); }
  void onModal(std::function<int(ModalDialog&)> f) { modals_.push_back(std::move(f)); }
  void onFileDialog(const QString& file) { files_.push_back(file); }
  const std::vector<PromptRequest>& prompts() const { return prompts_; }
  QStringList promptTexts() const;
  void expectNoPendingScripts();

  // The program's windows, made as the program makes them, and dropped again.
  void createForms();
  void destroyForms();
  Session& session() { return windows_->session(); }
  static StaffListView* userList(const QObject& board) {
    return child<StaffListView>(board, "UserList");
  }
  static ShownLine lineAt(const QObject& board, int row) { return ShownLine(userList(board), row); }
  static int lineCount(const QObject& board) { return userList(board)->model()->rowCount(); }
  // Lets the board's event loop run until its timed refresh (read on another thread) has
  // ended; false when it did not within ten seconds.
  static bool waitForTimedRefresh(const BoardWindow& board);
  // The board's database: board.QDB in the test's folder unless a test chose a server.
  QString dbLocation() const {
    return serverLocation_.isEmpty() ? path(QStringLiteral("board.QDB")) : serverLocation_;
  }
  // Where the test itself reads and writes: the board's database, on a server as the
  // tables' owner, whom no staff rule binds.
  QString setupLocation() const { return ownerLocation_.isEmpty() ? dbLocation() : ownerLocation_; }
  // Lets the event loop run until `done` answers true; false when it did not within ten
  // seconds.
  static bool waitUntil(const std::function<bool()>& done);
  // The desktop gives the window the focus, as when the person works in it.
  static void bringToFront(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
  }
  void useDatabase(const QString& file);  // stores the setting
  static QVariant storedDBPath();         // reads it back
  int insertUser(const QString& account, const QString& first, const QString& last,
                 bool admin = false, int status = 1, const QString& note = QString(),
                 int group = 0);
  void exec(const QString& sql);  // on a connection of its own
  // A colleague's doing, on the setup connection: a journal row, a message sent.
  void appendJournal(int userId, int stateId, const QString& note);
  void sendAs(int from, int to, const QString& subject, const QString& body = QString());
  std::optional<SqlField> firstField(const QString& sql);  // of the first row, if any
  qint64 scalar(const QString& sql);
  QString text(const QString& sql);

  QTemporaryDir tmp_;
  QString serverLocation_;
  QString ownerLocation_;
  std::vector<PromptRequest> prompts_;
  std::deque<MsgAnswer> answers_;
  std::deque<std::function<int(ModalDialog&)>> modals_;
  std::deque<QString> files_;
  std::unique_ptr<Windows> windows_;
  BoardWindow* frmMain = nullptr;
  SplashScreen* frmSplash = nullptr;
  DatabaseLocationDialog* frmDBFile = nullptr;
  StaffDetailsDialog* frmStaffDetailUpdate = nullptr;
  GroupMembershipDialog* frmSelectGroups = nullptr;
  StatusDialog* frmStatus = nullptr;
  GroupNamePrompt* frmGroupNamePrompt = nullptr;
  SearchDialog* frmSearch() { return &windows_->search(); }
};
