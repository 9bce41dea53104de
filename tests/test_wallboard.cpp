/*
 * Tests the wall board: WallLayout's choice of type scale, columns, rows and pages for a screen
 * and a line count; WallFeed's reads of the board database; and WallBoard's drawing and keys.
 * WallTest builds the feed with a lambda that returns location_, so a test can change the location
 * between reads. Time moves only through Clock and an explicit tick, which decides whether a poll,
 * retry or page turn is due, and settle waits for the read that starts. The checks cover overdue
 * badges, fault and freshness texts, paging, the two-Escape exit, and the fact that reading leaves
 * the file byte-for-byte unchanged. WallEngines runs a colleague's change on both engines.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "EngineFixture.h"
#include "Fixture.h"
#include "core/board/BoardModel.h"
#include "core/platform/Clock.h"
#include "core/platform/DateTimeText.h"
#include "core/sql/SqlDatabase.h"
#include "core/status/StatusWriter.h"
#include "core/wall/WallFeed.h"
#include "gui/wall/WallBoard.h"
#include "gui/widgets/PaletteColours.h"

namespace {

// Counts pixels exactly equal to colour, so a grab can show whether a badge or text colour was
// painted; each comparison adds 0 or 1.
int pixelsOf(const QImage& image, const QColor& colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
  return n;
}
}  // namespace

TEST(WallLayout, TypeGrowsWithTheScreenAndEveryLineLiesOnItInColumnsAndPages) {
  struct Case {
    QSize screen;
    double scale;
    int columns, rowsPerColumn, pagesFor60;
  };
  // With 60 lines at 1280x720, 2 columns of 12 rows hold 24 a page, so 60 / 24 rounds up to 3
  // pages; at 1280x1024, 2 × 19 = 38 a page gives 2.
  const Case cases[] = {
      {{1280, 720}, 1.0, 2, 12, 3},  {{1920, 1080}, 1.5, 2, 12, 3}, {{3840, 2160}, 3.0, 2, 12, 3},
      {{1280, 1024}, 1.0, 2, 19, 2},  // a taller screen takes more lines, not larger type
      {{1024, 768}, 0.8, 2, 17, 2},   // below the smallest wall: smaller type, the same columns
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height());
    const WallLayout l = WallLayout::forScreen(c.screen, 60);
    EXPECT_DOUBLE_EQ(l.scale, c.scale);
    EXPECT_EQ(l.columns, c.columns);
    EXPECT_EQ(l.rowsPerColumn, c.rowsPerColumn);
    EXPECT_EQ(l.pages, c.pagesFor60);
    const QRect screen(QPoint(0, 0), c.screen);
    EXPECT_TRUE(screen.contains(l.header) && screen.contains(l.footer));
    // Every slot of a page must lie inside the body and must not overlap the slot before it.
    for (int slot = 0; slot < l.perPage(); ++slot) {
      const QRect cell = l.cell(slot);
      EXPECT_TRUE(l.body.contains(cell)) << slot;
      if (slot > 0) {
        EXPECT_FALSE(cell.intersects(l.cell(slot - 1))) << slot;
      }
    }
    // Down the first column, then the next.
    EXPECT_EQ(l.cell(1).left(), l.cell(0).left());
    if (l.columns > 1) {
      // Slot rowsPerColumn is the first slot of the second column, so it starts right of the first
      // column.
      EXPECT_GT(l.cell(l.rowsPerColumn).left(), l.cell(0).right());
    }
  }
  // A list one column holds takes the whole width.
  EXPECT_EQ(WallLayout::forScreen({1280, 720}, 5).columns, 1);
  EXPECT_EQ(WallLayout::forScreen({1280, 720}, 12).columns, 1);
  EXPECT_EQ(WallLayout::forScreen({1280, 720}, 13).columns, 2);
  // Zero lines still make one page; 24 lines fill 2 columns of 12 rows exactly, and the 25th
  // starts a second page.
  EXPECT_EQ(WallLayout::forScreen({1280, 720}, 0).pages, 1);
  EXPECT_EQ(WallLayout::forScreen({1280, 720}, 24).pages, 1);
  EXPECT_EQ(WallLayout::forScreen({1280, 720}, 25).pages, 2);
}

// A wall screen on board.QDB, fed as the program feeds it, without registering anyone.
class WallTest : public PelloraTest {
 protected:
  void SetUp() override {
    PelloraTest::SetUp();
    createTestDatabase(path("board.QDB"));
    location_ = path("board.QDB");
  }
  // The wall is destroyed before the feed because it was built on *feed_. The test fails if any
  // prompt was recorded, and their texts are listed.
  void TearDown() override {
    wall_.reset();
    feed_.reset();
    EXPECT_TRUE(prompts().empty()) << promptTexts().join('\n').toStdString();
    PelloraTest::TearDown();
  }
  void start(const QString& group = QString(), QSize screen = {1280, 720}) {
    // The old wall refers to the feed that is replaced next, so it goes first.
    wall_.reset();
    feed_ = std::make_unique<WallFeed>([this] { return location_; }, group);
    wall_ = std::make_unique<WallBoard>(*feed_);
    wall_->resize(screen);
    wall_->show();
    feed_->readNow();
    settle();
  }
  void settle() {
    // Reads run asynchronously; this waits until the feed is no longer reading.
    ASSERT_TRUE(waitUntil([this] { return !feed_->isReading(); }));
  }
  // Time passes and the screen's once-a-second tick comes.
  void after(int secs) {
    Clock::advanceMs(secs * 1000LL);
    wall_->tick();
    settle();
  }
  QStringList names() const {
    QStringList out;
    const BoardModel& m = feed_->model();
    for (int row = 0; row < m.rowCount(); ++row)
      out << m.index(row, BoardModel::Name).data().toString();
    return out;
  }
  // A missing name yields "(no line)", so a failed expectation shows that the line is absent, not
  // an empty cell.
  QString cell(const QString& name, int column, int role = Qt::DisplayRole) const {
    const BoardModel& m = feed_->model();
    for (int row = 0; row < m.rowCount(); ++row)
      if (m.index(row, BoardModel::Name).data() == name)
        return m.index(row, column).data(role).toString();
    return QStringLiteral("(no line)");
  }
  void setTimes(int user, const QString& out, const QString& in) {
    exec(QString("UPDATE Users SET OutTime = '%1', InTime = '%2' WHERE UserID = %3;")
             .arg(out, in)
             .arg(user));
  }
  // 60 colleagues in every state, some of them overdue, in one statement text.
  void seedSixty() {
    static const char* const first[] = {"Ada",  "Ben",  "Cleo",  "Dev",  "Elif", "Finn", "Gita",
                                        "Hugo", "Iris", "Jon",   "Kai",  "Lena", "Milo", "Nora",
                                        "Omar", "Pia",  "Quinn", "Rosa", "Sami", "Tara"};
    static const char* const last[] = {"Achterberg",     "Bianchi",
                                       "Okonkwo-Smythe", "Dubois",
                                       "Eriksen",        "Fontaine",
                                       "Garcia",         "Haddad",
                                       "Ivanova",        "Jensen",
                                       "Kowalski",       "Lindqvist",
                                       "Moreau",         "Nakamura",
                                       "O'Neill",        "Petrov",
                                       "Quintero",       "Rahman",
                                       "Schmidt",        "Tanaka",
                                       "Underwood",      "Valente",
                                       "Wojcik",         "Xu",
                                       "Yilmaz",         "Zimmermann-Hartley",
                                       "Abbott",         "Brennan",
                                       "Castellanos",    "Delacroix"};
    QString sql;
    for (int i = 0; i < 60; ++i) {
      const int state = 1 + i % 7;
      const int minutesBack = (i % 5 == 0) ? -(5 + i) : 15 + 7 * i;
      sql += QString(
                 "INSERT INTO Users (AccountName,FName,LName,Status,OutTime,InTime) "
                 "VALUES('U%1','%2','%3',%4,'%5','%6');\n"
                 "INSERT INTO GroupMembers (GroupID,UserID) VALUES(0,last_insert_rowid());\n")
                 .arg(i)
                 .arg(first[i % 20], QString(last[i % 30]).replace("'", "''"))
                 .arg(state)
                 .arg(DateTimeText::toSql(Clock::now().addSecs(-3600)),
                      DateTimeText::toSql(Clock::now().addSecs(60 * minutesBack)));
    }
    exec(sql);
  }
  void keep(const QString& name) {
    // Grabs are saved as PNG files under PELLORA_ARTEFACTS so the drawn screens can be looked at
    // after the run.
    const QString folder = QStringLiteral(PELLORA_ARTEFACTS);
    QDir().mkpath(folder);
    const QString file = folder + "/" + name;
    ASSERT_TRUE(wall_->grab().save(file)) << file.toStdString();
  }

  QString location_;
  std::unique_ptr<WallFeed> feed_;
  std::unique_ptr<WallBoard> wall_;
};

TEST_F(WallTest, ShowsEveryoneWithStateWhenBackAndOverdueMarkedByABadge) {
  const int ann = insertUser("AINK", "Ann", "Ink", false, 1);
  const int bo = insertUser("BOUT", "Bo", "Out", false, 3);  // lunch
  const int cy = insertUser("CLATE", "Cy", "Late", false, 7);
  setTimes(bo, "2026-03-11 09:45:00", "2026-03-11 10:30:00");
  setTimes(cy, "2026-03-11 08:00:00", "2026-03-11 09:30:00");
  start();
  // Lines are named "Last, First" and come in order of last name.
  EXPECT_EQ(names(), QStringList({"Ink, Ann", "Late, Cy", "Out, Bo"}));
  EXPECT_EQ(feed_->groupTitle(), "Everyone");
  EXPECT_EQ(wall_->clockText(), "10:00");
  EXPECT_EQ(wall_->freshnessText(), "Updated 10:00");
  EXPECT_EQ(wall_->faultText(), "");
  EXPECT_EQ(wall_->pageText(), "");
  EXPECT_EQ(cell("Out, Bo", BoardModel::Status), "Lunch");
  EXPECT_EQ(cell("Out, Bo", BoardModel::Back), "10:30");
  EXPECT_EQ(cell("Late, Cy", BoardModel::Back), "overdue 30 min");
  EXPECT_EQ(cell("Late, Cy", BoardModel::Back, BoardModel::OverdueRole), "true");
  EXPECT_EQ(wall_->cursor().shape(), Qt::BlankCursor);
  // The badge is painted for the overdue line, in a red that reads on the theme's background,
  // light or dark, and goes when nobody is overdue.
  const auto badge = [this] {
    return PaletteColours::warning(wall_->palette().color(QPalette::Window));
  };
  // The badge colour is derived from the window background, so the count is taken with whatever
  // palette is current.
  EXPECT_GT(pixelsOf(wall_->grab().toImage(), badge()), 200);
  const QPalette light = wall_->palette();
  QPalette dark = light;
  dark.setColor(QPalette::Window, QColor(0x12, 0x12, 0x12));
  dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
  dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
  wall_->setPalette(dark);
  // The dark background must give a different warning colour, so the next count proves the badge
  // follows the palette.
  ASSERT_NE(badge(), PaletteColours::warning(light.color(QPalette::Window)));
  const QImage onDark = wall_->grab().toImage();
  EXPECT_GT(pixelsOf(onDark, badge()), 200);
  EXPECT_GT(pixelsOf(onDark, QColor(0xee, 0xee, 0xee)), 200);  // the names, light on dark
  wall_->setPalette(light);
  {
    // A separate connection writes as a colleague would; the block closes it before the feed's
    // next poll.
    SqlDatabase colleague;
    colleague.setLocation(location_);
    StatusWriter(colleague).write(cy, 1, QDateTime(), QDateTime(), true, "");
  }
  after(WallFeed::kPollSecs + 1);
  EXPECT_EQ(cell("Late, Cy", BoardModel::Status), "In");
  EXPECT_EQ(pixelsOf(wall_->grab().toImage(), badge()), 0);
  EXPECT_EQ(wall_->freshnessText(), "Updated 10:00");
  (void)ann;
}

// The file's bytes, modification time and errorlog count are taken after the colleague's write.
// After every kind of read they must be unchanged, and no journal file or TESTER user may appear.
TEST_F(WallTest, FollowsTheJournalOnItsOwnTimeAndWritesNothingToTheDatabase) {
  const int ann = insertUser("AINK", "Ann", "Ink", false, 1);
  insertUser("BOUT", "Bo", "Out", false, 4);
  exec("INSERT INTO Groups (GroupName) VALUES('Sales');");
  start();
  SqlDatabase colleague;
  colleague.setLocation(location_);
  StatusWriter(colleague).write(ann, 5, QDateTime(), QDateTime(), true, "Writing");
  colleague.close();

  const QString file = location_;
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray before = f.readAll();
  f.close();
  const QDateTime modified = QFileInfo(file).lastModified();
  const qint64 errors = scalar("SELECT COUNT(*) FROM errorlog;");

  // Not before the poll's time; then a journal pass shows the change.
  after(WallFeed::kPollSecs);
  // At exactly kPollSecs no read has started, so the old state still shows; one more second makes
  // the poll due.
  EXPECT_FALSE(feed_->isReading());
  EXPECT_EQ(cell("Ink, Ann", BoardModel::Status), "In");
  after(1);
  EXPECT_EQ(cell("Ink, Ann", BoardModel::Status), "DND");
  EXPECT_EQ(cell("Ink, Ann", BoardModel::Note), "Writing");
  // More reads: asked for at once, timed, a named group, a failure and its retry.
  feed_->readNow();
  settle();
  after(WallFeed::kPollSecs + 1);
  WallFeed group([this] { return location_; }, "Sales");
  group.readNow();
  ASSERT_TRUE(waitUntil([&] { return !group.isReading(); }));
  EXPECT_EQ(group.groupTitle(), "Sales");
  // A group that does not exist must end in a fault, not an empty board.
  WallFeed missing([this] { return location_; }, "Nobody");
  missing.readNow();
  ASSERT_TRUE(waitUntil([&] { return !missing.isReading(); }));
  EXPECT_FALSE(missing.fault().isEmpty());
  wall_.reset();
  feed_.reset();

  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll() == before) << "the wall changed the file";
  EXPECT_EQ(QFileInfo(file).lastModified(), modified);
  EXPECT_FALSE(QFile::exists(file + "-journal"));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM errorlog;"), errors);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Users WHERE AccountName = 'TESTER';"), 0);
}

// Dropping the index imitates a file from an older client; the feed must read it without adding
// the index back.
TEST_F(WallTest, AFileOfAnOlderClientIsLeftAsItWasWithoutTheIndexABoardWouldAdd) {
  insertUser("AINK", "Ann", "Ink", false, 1);
  exec("DROP INDEX GroupMembersGroupUser;");
  QFile f(location_);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray before = f.readAll();
  f.close();

  start();
  EXPECT_EQ(names(), QStringList({"Ink, Ann"}));
  EXPECT_EQ(wall_->faultText(), "");
  wall_.reset();
  feed_.reset();

  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll() == before) << "the wall changed the file";
}

TEST_F(WallTest, AGroupIsFoundByNameAndAMissingOneIsShownAndTriedAgain) {
  exec("INSERT INTO Groups (GroupName) VALUES('Sales');");
  const int sales = static_cast<int>(scalar("SELECT GroupID FROM Groups WHERE GroupName='Sales';"));
  insertUser("AINK", "Ann", "Ink", false, 1, "", sales);
  insertUser("BOUT", "Bo", "Out", false, 1);
  // The lower-case "sales" finds the group "Sales", and the title shows the stored spelling.
  start("sales");
  EXPECT_EQ(feed_->groupTitle(), "Sales");
  EXPECT_EQ(names(), QStringList({"Ink, Ann"}));

  wall_.reset();
  start("Visitors");
  EXPECT_EQ(names(), QStringList());
  EXPECT_EQ(wall_->faultText(),
            "There is no group named \u201cVisitors\u201d. Trying again at 10:00.");
  EXPECT_EQ(wall_->freshnessText(), "Not read yet");
  exec("INSERT INTO Groups (GroupName) VALUES('Visitors');");
  const int visitors =
      static_cast<int>(scalar("SELECT GroupID FROM Groups WHERE GroupName='Visitors';"));
  insertUser("CGUEST", "Cy", "Guest", false, 1, "", visitors);
  // One second before kRetrySecs the fault stays; at kRetrySecs the retry reads the group that now
  // exists.
  after(WallFeed::kRetrySecs - 1);
  EXPECT_FALSE(wall_->faultText().isEmpty());
  after(1);
  EXPECT_EQ(wall_->faultText(), "");
  EXPECT_EQ(feed_->groupTitle(), "Visitors");
  EXPECT_EQ(names(), QStringList({"Guest, Cy"}));
  EXPECT_EQ(wall_->freshnessText(), "Updated 10:00");
}

TEST_F(WallTest, AFailureIsDrawnOnTheScreenAndTriedAgainWithoutABox) {
  insertUser("AINK", "Ann", "Ink", false, 1);
  QFile junk(path("junk.QDB"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write(QByteArray(4096, 'x'));
  junk.close();
  struct Case {
    QString location;
    QString fault;
  };
  // The three failures are an empty location, a file that is missing, and 4096 bytes that are not
  // a database.
  const Case cases[] = {
      {"",
       "No board database is set here: start Pellora once and choose it, or set FileDB= in "
       "config.txt."},
      {path("gone.QDB"), "The board's database " + path("gone.QDB") + " cannot be found."},
      {path("junk.QDB"), "file is not a database"},
  };
  const QString good = location_;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location.toStdString());
    location_ = c.location;
    start();
    EXPECT_TRUE(wall_->faultText().contains(c.fault)) << wall_->faultText().toStdString();
    EXPECT_TRUE(wall_->faultText().endsWith("Trying again at 10:00."));
    EXPECT_EQ(wall_->freshnessText(), "Not read yet");
    location_ = good;
    // Retrying after kRetrySecs from the good location clears the fault and fills the lines.
    after(WallFeed::kRetrySecs);
    EXPECT_EQ(wall_->faultText(), "");
    EXPECT_EQ(names(), QStringList({"Ink, Ann"}));
    EXPECT_EQ(wall_->freshnessText(), "Updated 10:00");
    // Lost again after a good read: the lines stay, said to be out of date.
    location_ = path("gone.QDB");
    after(WallFeed::kPollSecs + 1);
    EXPECT_EQ(names(), QStringList({"Ink, Ann"}));
    EXPECT_EQ(wall_->freshnessText(), "Out of date since 10:00");
    EXPECT_FALSE(wall_->faultText().isEmpty());
    location_ = good;
    // The clock is set back to 10:00 so the next case's "10:00" texts hold after the time advanced
    // above.
    Clock::setFixed(QDateTime(QDate(2026, 3, 11), QTime(10, 0, 0)));
  }
  keep("wallboard-fault-1280x720.png");
}

// The first Escape only sets the question. Any other key, or kAskSecs passing, clears it. Only two
// Escapes in a row emit exitConfirmed, once, and hide the wall.
TEST_F(WallTest, EscapeAsksOnTheScreenAndOnlyASecondEscapeLeaves) {
  insertUser("AINK", "Ann", "Ink", false, 1);
  insertUser("BOUT", "Bo", "Out", false, 4);
  start();
  QSignalSpy left(wall_.get(), &WallBoard::exitConfirmed);
  QTest::keyClick(wall_.get(), Qt::Key_Escape);
  EXPECT_EQ(wall_->exitQuestion(), "Press Escape again to exit");
  QTest::keyClick(wall_.get(), Qt::Key_Space);  // any other key keeps the board
  EXPECT_EQ(wall_->exitQuestion(), "");
  QTest::keyClick(wall_.get(), Qt::Key_Escape);
  after(WallBoard::kAskSecs);  // the question goes by itself
  EXPECT_EQ(wall_->exitQuestion(), "");
  QTest::keyClick(wall_.get(), Qt::Key_Escape);
  keep("wallboard-exit-question-1280x720.png");
  EXPECT_EQ(left.count(), 0);
  EXPECT_TRUE(wall_->isVisible());
  QTest::keyClick(wall_.get(), Qt::Key_Escape);
  EXPECT_EQ(left.count(), 1);
  EXPECT_FALSE(wall_->isVisible());
}

// At each 16:9 size, 60 lines make 3 pages, which turn by themselves after kPageSecs; showNextPage
// wraps from the last page to the first.
TEST_F(WallTest, SixtyPeopleFlowIntoColumnsAndPageByThemselvesAtEveryScreenSize) {
  seedSixty();
  for (const QSize screen : {QSize(1280, 720), QSize(1920, 1080), QSize(3840, 2160)}) {
    const QString size = QString("%1x%2").arg(screen.width()).arg(screen.height());
    SCOPED_TRACE(size.toStdString());
    start(QString(), screen);
    ASSERT_EQ(feed_->model().rowCount(), 60);
    EXPECT_EQ(wall_->pageCount(), 3);
    EXPECT_EQ(wall_->pageText(), "page 1 of 3");
    keep("wallboard-" + size + "-page1.png");
    after(WallBoard::kPageSecs - 1);
    EXPECT_EQ(wall_->page(), 0);
    after(1);
    EXPECT_EQ(wall_->pageText(), "page 2 of 3");
    keep("wallboard-" + size + "-page2.png");
    wall_->showNextPage();
    wall_->showNextPage();
    EXPECT_EQ(wall_->pageText(), "page 1 of 3");
    // A screen that holds more lines a page: back to a page that exists.
    wall_->showNextPage();
    wall_->showNextPage();
    EXPECT_EQ(wall_->page(), 2);
    // 1.5 times the height holds more lines a page, giving 2 pages; page index 2 no longer exists,
    // so the wall falls back to page 1.
    const QSize taller(screen.width(), screen.height() * 3 / 2);
    wall_->resize(taller);
    // The resize is applied through the event loop, so the test waits for the new size.
    ASSERT_TRUE(waitUntil([&] { return wall_->size() == taller; }));
    EXPECT_EQ(wall_->pageText(), "page 1 of 2");
    wall_.reset();
    feed_.reset();
  }
}

// The wall on each engine: the file is read on the wall's own time, a server pushes.
class WallEngines : public EngineBoardTest {};

// With a file, the feed rereads only when a tick comes after kPollSecs: a tick with no time passed
// starts nothing. On a server the change is pushed without ticks. Either way, no fault and no new
// errorlog rows may appear.
TEST_P(WallEngines, AColleaguesChangeReachesTheWall) {
  const int ann = insertUser("AINK", "Ann", "Ink", false, 1);
  WallFeed feed([this] { return dbLocation(); }, QString());
  feed.readNow();
  ASSERT_TRUE(waitUntil([&] { return !feed.isReading() && feed.hasRead(); }));
  ASSERT_EQ(feed.model().rowCount(), 1);
  const auto state = [&] { return feed.model().index(0, BoardModel::Status).data().toString(); };
  EXPECT_EQ(state(), "In");
  const qint64 errors = scalar("SELECT COUNT(*) FROM errorlog;");
  {
    SqlDatabase colleague;
    colleague.setLocation(setupLocation());
    StatusWriter(colleague).write(ann, 5, QDateTime(), QDateTime(), true, "Writing");
  }
  // No time passes for a push.
  if (!onServer()) {
    feed.tick();
    EXPECT_FALSE(feed.isReading());
    Clock::advanceMs((WallFeed::kPollSecs + 1) * 1000LL);
    feed.tick();
  }
  EXPECT_TRUE(waitUntil([&] { return state() == "DND"; })) << state().toStdString();
  EXPECT_EQ(feed.fault(), "");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM errorlog;"), errors);
}

INSTANTIATE_ON_BOTH_ENGINES(WallEngines);
