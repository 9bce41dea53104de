// Watching a colleague: the notice that they are back.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>

#include "BoardFixture.h"
#include "core/board/BackWatch.h"
#include "core/board/BoardModel.h"
#include "core/board/BoardReader.h"
#include "core/sql/SqlDatabase.h"
#include "core/status/StatusWriter.h"
#include "gui/dialogs/SearchDialog.h"
#include "gui/main/BoardStatusBar.h"
#include "gui/main/UserMenu.h"

namespace {
constexpr int kIn = 1, kBackIn5 = 2, kLunch = 3, kHome = 4, kDnd = 5;

QDateTime at(int h, int m) {
  return QDateTime(QDate(2026, 3, 11), QTime(h, m));
}

QStringList textsOf(const std::vector<BackNotice>& notices) {
  QStringList out;
  for (const BackNotice& n : notices) out << n.text;
  return out;
}

// The rule on a real file: status writes as clients make them (row and journal row), read
// back as a board reads them, by the journal or whole.
class BackWatchRule : public PelloraTest {
 protected:
  void SetUp() override {
    PelloraTest::SetUp();
    createTestDatabase(path("board.QDB"));
    db.setLocation(path("board.QDB"));
    states.load(db);
    watch.useFile(db.location());
  }
  void write(int userId, int stateId, const QString& note = {},
             const QDateTime& when = at(10, 42)) {
    writer.write(userId, stateId, when, when.addSecs(3600), true, note);
  }
  StaffLine lineOf(int userId) { return StaffQueries(db).lines({userId}).front(); }
  // One refresh of a board at `position`, as the board asks for it.
  std::vector<BackNotice> pass(bool full) {
    const BoardSnapshot s = ReadBoard(db, {{position, 0, 0}, 0, 0, full, {}, watch.watched()});
    EXPECT_EQ(s.full, full);
    position = static_cast<qint32>(s.newest);
    return watch.pass(s.watchedAsked, s.watchedRows, states);
  }
  SqlDatabase db;
  StatusWriter writer{db};
  StateCatalogue states;
  BackWatch watch;
  qint32 position = 0;
};
}  // namespace

TEST_F(BackWatchRule, APassTellsOfAColleagueBackOnceWhetherByTheJournalOrARebuild) {
  struct Case {
    const char* what;
    int from;
    std::vector<std::pair<int, QString>> writes;  // in one pass
    bool full;
    QStringList told;
    bool stillWatched;
  };
  const Case cases[] = {
      {"away, then in, by the journal",
       kLunch,
       {{kIn, ""}},
       false,
       {"Anna Berg is back: In (10:42)"},
       false},
      {"away, then in, by a rebuild",
       kLunch,
       {{kIn, ""}},
       true,
       {"Anna Berg is back: In (10:42)"},
       false},
      {"away, then another away state", kLunch, {{kHome, "school run"}}, false, {}, true},
      {"nothing written", kBackIn5, {}, false, {}, true},
      {"several changes in one pass: the latest state, with its note",
       kBackIn5,
       {{kIn, ""}, {kLunch, ""}, {kDnd, "on a call"}},
       false,
       {"Anna Berg is back: DND (10:42) - on a call"},
       false},
      {"back and away again within one pass", kLunch, {{kIn, ""}, {kHome, ""}}, true, {}, true},
  };
  int accounts = 0;
  for (const Case& c : cases) {
    const int anna =
        insertUser(QStringLiteral("ANNA%1").arg(++accounts), "Anna", "Berg", false, c.from);
    position = static_cast<qint32>(StatusJournal(db).newestId());
    EXPECT_FALSE(watch.start(lineOf(anna), states).has_value()) << c.what;
    for (const auto& [state, note] : c.writes) write(anna, state, note);
    EXPECT_EQ(textsOf(pass(c.full)), c.told) << c.what;
    EXPECT_EQ(watch.isWatched(anna), c.stillWatched) << c.what;
    EXPECT_EQ(textsOf(pass(false)), QStringList()) << c.what << ": told once only";
    watch.stop(anna);
  }
}

TEST_F(BackWatchRule, SomeoneAlreadyInIsToldOfAtOnceAndNotWatched) {
  const int anna = insertUser("ANNA", "Anna", "Berg", false, kIn);
  write(anna, kIn, "at my desk", at(9, 5));
  const auto told = watch.start(lineOf(anna), states);
  ASSERT_TRUE(told);
  EXPECT_EQ(told->userId, anna);
  EXPECT_EQ(told->text, "Anna Berg is already in: In (09:05) - at my desk");
  EXPECT_FALSE(watch.isWatched(anna));
  write(anna, kIn);
  EXPECT_EQ(textsOf(pass(false)), QStringList());  // in, then in: nothing
}

TEST_F(BackWatchRule, ADeletedColleagueEndsTheWatchSilently) {
  const int anna = insertUser("ANNA", "Anna", "Berg", false, kLunch);
  position = static_cast<qint32>(StatusJournal(db).newestId());
  watch.start(lineOf(anna), states);
  int changes = 0;
  QObject::connect(&watch, &BackWatch::changed, &watch, [&] { ++changes; });
  StaffQueries(db).deleteUser(anna);
  EXPECT_EQ(textsOf(pass(false)), QStringList());
  EXPECT_FALSE(watch.isWatched(anna));
  EXPECT_EQ(changes, 1);  // the marks on the boards go
}

TEST_F(BackWatchRule, KeepWatchingTellsOfEveryReturnAndTheWatchesOutliveTheProgram) {
  const int anna = insertUser("ANNA", "Anna", "Berg", false, kLunch);
  const int bo = insertUser("BO", "Bo", "Dahl", false, kHome);
  position = static_cast<qint32>(StatusJournal(db).newestId());
  watch.start(lineOf(anna), states);
  watch.setKeepWatching(anna, true);
  watch.start(lineOf(bo), states);

  write(anna, kIn);
  EXPECT_EQ(textsOf(pass(false)), QStringList({"Anna Berg is back: In (10:42)"}));
  EXPECT_TRUE(watch.isWatched(anna));
  write(anna, kLunch);
  write(bo, kIn, "", at(11, 15));
  EXPECT_EQ(textsOf(pass(false)), QStringList({"Bo Dahl is back: In (11:15)"}));

  // A program started anew: the watches of this file, as the last pass left them. Anna is
  // known to be away, so her coming back is told.
  BackWatch restarted;
  restarted.useFile(db.location());
  EXPECT_EQ(restarted.watched(), std::vector<int>{anna});
  EXPECT_TRUE(restarted.keepsWatching(anna));
  write(anna, kIn, "", at(13, 30));
  const BoardSnapshot s = ReadBoard(db, {{position, 0, 0}, 0, 0, false, {}, restarted.watched()});
  EXPECT_EQ(textsOf(restarted.pass(s.watchedAsked, s.watchedRows, states)),
            QStringList({"Anna Berg is back: In (13:30)"}));
  // Another file's user ids are other people: its watches are its own.
  restarted.useFile(path("other.QDB"));
  EXPECT_TRUE(restarted.watched().empty());
}

class BackWatchMenu : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    anna = insertUser("ANNA", "Anna", "Berg", false, kLunch);
  }
  UserMenu& menu() { return *static_cast<UserMenu*>(frmMain->userMenu()); }
  QAction* entry(const QString& name) { return menu().findChild<QAction*>(name); }
  bool inMenu(const QString& name) { return menu().actions().contains(entry(name)); }
  void openFor(int userId) {
    menu().popupFor(userId, QPoint());
    menu().hide();
  }
  // The status written by Anna's own client.
  void annaSets(int stateId, const QString& note, const QDateTime& when) {
    SqlDatabase other;
    other.setLocation(dbLocation());
    StatusWriter(other).write(anna, stateId, when, when.addSecs(600), true, note);
  }
  int anna = 0;
  std::vector<BackNotice> told;
};

TEST_F(BackWatchMenu, TheMenuStartsAWatchTheLineIsMarkedAndTheNoticeGoesThroughTheTraysSeam) {
  start();
  frmMain->setBackNotifier([this](const BackNotice& n) { told.push_back(n); });
  // Oneself cannot be watched.
  openFor(localId);
  EXPECT_FALSE(inMenu("NotifyMeWhenBack"));
  EXPECT_FALSE(inMenu("KeepWatching"));

  openFor(anna);
  ASSERT_TRUE(inMenu("NotifyMeWhenBack"));
  EXPECT_EQ(entry("NotifyMeWhenBack")->text(), "&Notify Me When Back");
  EXPECT_EQ(entry("KeepWatching")->text(), "&Keep watching");
  EXPECT_FALSE(entry("NotifyMeWhenBack")->isChecked());
  EXPECT_FALSE(entry("KeepWatching")->isEnabled());
  entry("NotifyMeWhenBack")->trigger();
  EXPECT_TRUE(told.empty());  // she is at lunch

  EXPECT_TRUE(lineOf(*frmMain, anna).index().data(BoardModel::WatchedRole).toBool());
  EXPECT_TRUE(lineOf(*frmMain, anna)
                  .index()
                  .data(Qt::ToolTipRole)
                  .toString()
                  .contains("Watched: you will be notified when they are back."));
  EXPECT_FALSE(lineOf(*frmMain, localId).index().data(BoardModel::WatchedRole).toBool());
  openFor(anna);
  EXPECT_TRUE(entry("NotifyMeWhenBack")->isChecked());
  EXPECT_TRUE(entry("KeepWatching")->isEnabled());

  annaSets(kIn, "back from lunch", at(10, 42));
  frmMain->RefreshUserList();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].userId, anna);
  EXPECT_EQ(told[0].text, "Anna Berg is back: In (10:42) - back from lunch");
  EXPECT_FALSE(lineOf(*frmMain, anna).index().data(BoardModel::WatchedRole).toBool());
  openFor(anna);
  EXPECT_FALSE(entry("NotifyMeWhenBack")->isChecked());

  // The notice clicked: the board shows her line selected.
  frmMain->hide();
  frmMain->showColleague(anna);
  EXPECT_TRUE(frmMain->isVisible());
  EXPECT_EQ(userList(*frmMain)->selectedUserId(), anna);
  EXPECT_EQ(session().selectedUserId(), anna);

  // Already in: told at once, no watch.
  openFor(anna);
  entry("NotifyMeWhenBack")->trigger();
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[1].text, "Anna Berg is already in: In (10:42) - back from lunch");
  EXPECT_FALSE(session().backWatch().isWatched(anna));
}

TEST_F(BackWatchMenu, KeepWatchingAndEndingAWatchFromTheMenuAndTheSearchResultsShowTheMark) {
  start();
  frmMain->setBackNotifier([this](const BackNotice& n) { told.push_back(n); });
  openFor(anna);
  entry("NotifyMeWhenBack")->trigger();
  openFor(anna);
  entry("KeepWatching")->trigger();
  EXPECT_TRUE(session().backWatch().keepsWatching(anna));

  frmSearch()->Search("berg");
  const auto* results = child<StaffListView>(*frmSearch(), "lvUsers");
  EXPECT_TRUE(results->model()->index(0, 0).data(BoardModel::WatchedRole).toBool());

  annaSets(kIn, "", at(10, 42));
  frmMain->RefreshUserList();
  annaSets(kLunch, "", at(12, 0));
  frmMain->RefreshUserList();
  annaSets(kIn, "", at(12, 40));
  frmMain->UpdateUserListFull();
  EXPECT_EQ(textsOf(told),
            QStringList({"Anna Berg is back: In (10:42)", "Anna Berg is back: In (12:40)"}));

  openFor(anna);
  EXPECT_TRUE(entry("KeepWatching")->isChecked());
  entry("NotifyMeWhenBack")->trigger();  // chosen again: the watch ends
  EXPECT_FALSE(session().backWatch().isWatched(anna));
  EXPECT_FALSE(results->model()->index(0, 0).data(BoardModel::WatchedRole).toBool());
}

TEST_F(BackWatchMenu, WithoutATrayOrANotificationServiceTheStatusBarTellsOfIt) {
  // No tray on this platform, and a session bus that does not exist.
  qputenv("DBUS_SESSION_BUS_ADDRESS", QFile::encodeName("unix:path=" + path("no-bus")));
  const auto restore = qScopeGuard([] { qunsetenv("DBUS_SESSION_BUS_ADDRESS"); });
  start();
  openFor(anna);
  entry("NotifyMeWhenBack")->trigger();
  annaSets(kIn, "", at(10, 42));
  frmMain->RefreshUserList();
  EXPECT_EQ(child<BoardStatusBar>(*frmMain, "StatusBar")->notice(),
            "Anna Berg is back: In (10:42)");
  // A narrow window: the notice gives way, the panels stay whole.
  frmMain->resize(500, 400);
  frmMain->show();
  QApplication::processEvents();
  const auto* panel = child<QLabel>(*frmMain, "StatusPanel0");
  EXPECT_EQ(panel->width(), panel->sizeHint().width());
  // A pass that does not show her away keeps it; once she has left again, it goes.
  frmMain->RefreshUserList();
  EXPECT_EQ(child<BoardStatusBar>(*frmMain, "StatusBar")->notice(),
            "Anna Berg is back: In (10:42)");
  annaSets(kLunch, "", at(12, 0));
  frmMain->RefreshUserList();
  EXPECT_EQ(child<BoardStatusBar>(*frmMain, "StatusBar")->notice(), "");
}
