/*
 * Tests BoardModel, the item model behind the board, directly, plus the file-opening layer beneath
 * it. Lines go in whole through showLines or one at a time through applyJournalRow, and SignalLog
 * records each model signal so every test can check that only true changes are signalled.
 * QAbstractItemModelTester checks Qt's model contract after each change. Further tests cover
 * sorting through passes, the minute tick on the Back column, and the roles views read. The last
 * one shows how an older file gets the members index while a raw SQLite peer holds the write lock.
 */
#include <sqlite3.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <functional>

#include "Fixture.h"
#include "core/board/BoardModel.h"
#include "core/journal/StatusJournal.h"
#include "core/platform/Clock.h"
#include "core/sql/SqlDatabase.h"
#include "core/staff/StaffQueries.h"
#include "core/staff/StateCatalogue.h"

namespace {
// The fixed "now" that line times are built around; the tick test later moves the clock forward
// from it.
const QDateTime kNow(QDate(2026, 3, 11), QTime(10, 0, 0));

QDateTime at(int h, int m) {
  return QDateTime(kNow.date(), QTime(h, m));
}

// The second time in the line's times is when the person is due back, 9:00 unless given; phone
// "20" and mobile "0770" are the same on every line.
StaffLine person(int id, const QString& last, int status = 1, const QDateTime& in = {},
                 bool available = true) {
  return {id,
          last,
          QStringLiteral("F%1").arg(id),
          status,
          QStringLiteral("note %1").arg(id),
          "20",
          "0770",
          {at(9, 0), in.isValid() ? in : at(9, 0), available}};
}

// Every signal a model sends, as short texts.
class SignalLog {
 public:
  // Connections use m_context as receiver, so they are dropped when the log is destroyed and
  // cannot call into a dead log.
  explicit SignalLog(QAbstractItemModel& m) {
    QObject::connect(&m, &QAbstractItemModel::dataChanged, &m_context,
                     [this](const QModelIndex& a, const QModelIndex& b) {
                       log << QString("changed %1-%2 col %3-%4")
                                  .arg(a.row())
                                  .arg(b.row())
                                  .arg(a.column())
                                  .arg(b.column());
                     });
    QObject::connect(&m, &QAbstractItemModel::rowsInserted, &m_context,
                     [this](const QModelIndex&, int a, int b) {
                       log << QString("inserted %1-%2").arg(a).arg(b);
                     });
    QObject::connect(&m, &QAbstractItemModel::rowsRemoved, &m_context,
                     [this](const QModelIndex&, int a, int b) {
                       log << QString("removed %1-%2").arg(a).arg(b);
                     });
    QObject::connect(&m, &QAbstractItemModel::rowsMoved, &m_context,
                     [this](const QModelIndex&, int a, int, const QModelIndex&, int to) {
                       log << QString("moved %1 before %2").arg(a).arg(to);
                     });
    QObject::connect(&m, &QAbstractItemModel::layoutChanged, &m_context,
                     [this] { log << "layout"; });
    QObject::connect(&m, &QAbstractItemModel::modelReset, &m_context, [this] { log << "reset"; });
  }
  // Returns what was logged since the last take and empties the log, so each case sees only its
  // own signals.
  QStringList take() { return std::exchange(log, {}); }
  QStringList log;

 private:
  QObject m_context;
};

class BoardModelTest : public PelloraTest {
 protected:
  void SetUp() override {
    PelloraTest::SetUp();
    createTestDatabase(path("states.QDB"));
    // The database is needed only to load the catalogue; it goes out of scope once states are
    // loaded.
    SqlDatabase db;
    db.setLocation(path("states.QDB"));
    states.load(db);
  }
  QStringList names() const {
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row) out << model.index(row, 0).data().toString();
    return out;
  }
  // Reads every cell, as a view that shows every line paints it.
  void paint() const {
    for (int row = 0; row < model.rowCount(); ++row)
      for (int column = 0; column < model.columnCount(); ++column) {
        model.index(row, column).data();
        model.index(row, column).data(BoardModel::OverdueRole);
      }
  }
  StateCatalogue states;
  BoardModel model;
  // Qt's own checks of the model's contract, after every change; a breach is a Qt warning,
  // which fails the test.
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Warning};
};
}  // namespace

TEST_F(BoardModelTest, SnapshotsAndJournalRowsSendOnlyTheSignalsThatAreTrue) {
  SignalLog log(model);
  std::vector<StaffLine> lines{person(1, "Able"), person(2, "Best"), person(3, "Cole"),
                               person(4, "Dunn"), person(5, "Eyre"), person(6, "Ford")};
  model.showLines(lines, states);
  // From an empty model every line is new, so one reset is sent instead of insertions.
  EXPECT_EQ(log.take(), QStringList({"reset"}));  // from nothing: every line is new

  struct Case {
    const char* what;
    std::function<void()> change;
    QStringList sent;
    QStringList names;
  };
  const QStringList all{"Able, F1", "Best, F2", "Cole, F3", "Dunn, F4", "Eyre, F5", "Ford, F6"};
  // Each case starts from the previous case's result, so the order of cases is part of the test.
  Case cases[] = {
      {"the same listing again", [&] { model.showLines(lines, states); }, {}, all},
      {"one note changed in the listing",
       [&] {
         lines[2].note = "moved desk";
         model.showLines(lines, states);
       },
       {"changed 2-2 col 2-2"},
       all},
      {"a phone number changed",
       [&] {
         lines[4].phone = "21";
         model.showLines(lines, states);
       },
       {"changed 4-4 col 3-3"},
       all},
      {"one left, one joined",
       [&] {
         lines.erase(lines.begin() + 1);
         // The removal and the insertion are signalled separately, as two row ranges rather than a
         // reset, because most lines survive.
         lines.insert(lines.begin() + 3, person(7, "Drew"));
         model.showLines(lines, states);
       },
       {"removed 1-1", "inserted 3-3"},
       {"Able, F1", "Cole, F3", "Dunn, F4", "Drew, F7", "Eyre, F5", "Ford, F6"}},
      {"a journal row: Back in 5 until 10:05",
       [&] {
         const LineTimes t{at(10, 0), at(10, 5), true};
         // A journal row for user 4, now at row 2, changes state and note, so all six columns of
         // that row are signalled.
         model.applyJournalRow({4, 2, "coffee"}, &t, states);
       },
       {"changed 2-2 col 0-5"},
       {"Able, F1", "Cole, F3", "Dunn, F4", "Drew, F7", "Eyre, F5", "Ford, F6"}},
      {"a journal row with the same state and note",
       [&] {
         const LineTimes t{at(10, 0), at(10, 5), true};
         model.applyJournalRow({4, 2, "coffee"}, &t, states);
       },
       {},
       {"Able, F1", "Cole, F3", "Dunn, F4", "Drew, F7", "Eyre, F5", "Ford, F6"}},
      {"a journal row of someone not on the board",
       [&] {
         // User 99 has no line; the row is ignored and nothing is signalled.
         model.applyJournalRow({99, 2, ""}, nullptr, states);
       },
       {},
       {"Able, F1", "Cole, F3", "Dunn, F4", "Drew, F7", "Eyre, F5", "Ford, F6"}},
      {"a deleted user",
       [&] {
         // kUserDeletedState removes the line (user 5, row 4) instead of showing a state.
         model.applyJournalRow({5, kUserDeletedState, ""}, nullptr, states);
       },
       {"removed 4-4"},
       {"Able, F1", "Cole, F3", "Dunn, F4", "Drew, F7", "Ford, F6"}},
      {"a renamed person moves to their place",
       [&] {
         // Rebuilt from person(), user 3's note reverts and user 4 loses the journal's state and
         // note, while user 6's rename moves it ahead of the rest. So cells 1/col 2, row 2/all
         // columns and row 4/col 0 change first, and then the row is moved by one layout change.
         lines = {person(1, "Able"), person(3, "Cole"), person(4, "Dunn"), person(7, "Drew"),
                  person(6, "Aaron")};
         std::rotate(lines.begin(), lines.begin() + 4, lines.end());
         model.showLines(lines, states);
       },
       {"changed 1-1 col 2-2", "changed 2-2 col 0-5", "changed 4-4 col 0-0", "layout"},
       {"Aaron, F6", "Able, F1", "Cole, F3", "Dunn, F4", "Drew, F7"}},
      {"most lines new",
       [&] {
         // Three of four lines are new, so the model resets instead of signalling per row; the
         // listing's own order is kept as given.
         lines = {person(10, "Kent"), person(11, "Lowe"), person(12, "Moss"), person(1, "Able")};
         model.showLines(lines, states);
       },
       {"reset"},
       {"Kent, F10", "Lowe, F11", "Moss, F12", "Able, F1"}},
  };
  for (const Case& c : cases) {
    paint();
    c.change();
    EXPECT_EQ(log.take(), c.sent) << c.what;
    EXPECT_EQ(names(), c.names) << c.what;
  }
}

TEST_F(BoardModelTest, ASortedBoardKeepsItsOrderThroughAPassAndTheSelectionFollowsThePerson) {
  // Due back: Best 10:30, Cole 10:10, Dunn overdue since 9:40; Able and Eyre are in.
  std::vector<StaffLine> lines{person(1, "Able"), person(2, "Best", 3, at(10, 30)),
                               person(3, "Cole", 2, at(10, 10)), person(4, "Dunn", 6, at(9, 40)),
                               person(5, "Eyre")};
  model.showLines(lines, states);
  // Ascending by Back: user 4, overdue since 9:40, comes first, then 10:10 and 10:30; users
  // without a back time come last, in name order.
  model.sort(BoardModel::Back, Qt::AscendingOrder);
  EXPECT_EQ(names(), QStringList({"Dunn, F4", "Cole, F3", "Best, F2", "Able, F1", "Eyre, F5"}));
  EXPECT_EQ(model.order(), (BoardOrder{BoardSort::Back, false}));
  // The note column has no sort order, so the request is ignored and the order stays by Back.
  model.sort(BoardModel::Note, Qt::DescendingOrder);  // no order by the note
  EXPECT_EQ(model.order(), (BoardOrder{BoardSort::Back, false}));

  // A persistent index is used so the test can see that the selection follows user 3 through
  // moves.
  const QPersistentModelIndex selected = model.index(1, 0);  // Cole
  paint();
  SignalLog log(model);
  // Cole is now due at 11:00; Eyre goes to lunch until 9:50, overdue at once.
  const LineTimes cole{at(10, 0), at(11, 0), true};
  // User 3 now at 11:00 changes in place and then moves from row 1 to 2; a move is signalled as
  // dataChanged over rows 1-2, not as rowsMoved. Then user 5's 9:50 moves it from row 4 to 1, so
  // rows 1-4 are signalled.
  model.applyJournalRow({3, 3, ""}, &cole, states);
  const LineTimes eyre{at(9, 0), at(9, 50), true};
  model.applyJournalRow({5, 3, ""}, &eyre, states);
  // A line that changes its place is told as the rows between its two places.
  EXPECT_EQ(log.take(), QStringList({"changed 1-1 col 0-5", "changed 1-2 col 0-5",
                                     "changed 4-4 col 0-5", "changed 1-4 col 0-5"}));
  EXPECT_EQ(names(), QStringList({"Dunn, F4", "Eyre, F5", "Best, F2", "Cole, F3", "Able, F1"}));
  EXPECT_EQ(selected.row(), 3);
  EXPECT_EQ(selected.data(BoardModel::UserIdRole).toInt(), 3);

  // The same order as a board that reads these lines whole.
  BoardModel fresh;
  fresh.setOrder(model.order());
  lines[2].status = 3;
  lines[2].times = cole;
  lines[4].status = 3;
  lines[4].times = eyre;
  lines[2].note = lines[4].note = "";
  fresh.showLines(lines, states);
  for (int row = 0; row < model.rowCount(); ++row)
    EXPECT_EQ(model.userIdAt(row), fresh.userIdAt(row)) << row;
  // Nothing changed: a rebuild tells nothing.
  model.showLines(lines, states);
  EXPECT_EQ(log.take(), QStringList());

  // Turned round: lines without a time stay last.
  model.sort(BoardModel::Back, Qt::DescendingOrder);
  EXPECT_EQ(names(), QStringList({"Cole, F3", "Best, F2", "Eyre, F5", "Dunn, F4", "Able, F1"}));
  EXPECT_EQ(log.take(), QStringList({"layout"}));
  EXPECT_EQ(selected.data(BoardModel::UserIdRole).toInt(), 3);
}

TEST_F(BoardModelTest, TheMinuteTickChangesOnlyTheBackCellsWhoseTextOrMarkChanges) {
  model.showLines({person(1, "Able", 2, at(10, 5)), person(2, "Best", 3, at(10, 30)),
                   person(3, "Cole"), person(4, "Dunn", 6, at(9, 35)),
                   person(5, "Eyre", 2, at(10, 4)), person(6, "Ford", 4, at(17, 0))},
                  states);
  const auto back = [&](int row) {
    return model.index(row, BoardModel::Back).data().toString() +
           (model.index(row, 0).data(BoardModel::OverdueRole).toBool() ? "!" : "");
  };
  paint();
  // At 10:00 a 10:05 due time shows as a clock time; 9:35 is 25 minutes past, so it shows as
  // overdue with the mark.
  EXPECT_EQ(back(0), "10:05");
  EXPECT_EQ(back(3), "overdue 25 min!");
  SignalLog log(model);
  model.refreshBackTimes();
  EXPECT_EQ(log.take(), QStringList());  // the clock stood still

  // At 10:06, user 1 (10:05) and user 5 (10:04) turn overdue and user 4 goes from 25 to 31
  // minutes. Rows 3 and 4 are adjacent, so they are signalled as one range; untimed and future
  // lines send nothing.
  Clock::setFixed(at(10, 6));
  model.refreshBackTimes();
  // Able and Eyre turn overdue, Dunn's count goes on; Best, Cole and Ford read the same.
  EXPECT_EQ(log.take(), QStringList({"changed 0-0 col 5-5", "changed 3-4 col 5-5"}));
  EXPECT_EQ(back(0), "overdue 1 min!");
  EXPECT_EQ(back(1), "10:30");
  EXPECT_EQ(back(2), "");
  EXPECT_EQ(back(3), "overdue 31 min!");
  EXPECT_EQ(back(4), "overdue 2 min!");
  EXPECT_EQ(back(5), "17:00");

  // Lines no view has painted yet are told of nothing, and read right when they are painted.
  BoardModel unseen;
  unseen.showLines({person(1, "Able", 2, at(10, 7))}, states);
  SignalLog quiet(unseen);
  Clock::setFixed(at(10, 8));
  unseen.refreshBackTimes();
  // Only the note changed, so only column 2 is signalled; the stale Back text of this unpainted
  // line is never signalled, but it reads correctly when asked.
  unseen.applyJournalRow({1, 2, "still out"}, nullptr, states);
  EXPECT_EQ(quiet.take(), QStringList({"changed 0-0 col 2-2"}));
  EXPECT_EQ(unseen.index(0, BoardModel::Back).data().toString(), "overdue 1 min");
  EXPECT_TRUE(unseen.index(0, 0).data(BoardModel::OverdueRole).toBool());
}

TEST_F(BoardModelTest, RolesGiveTextsPictureSortKeysFlagsTooltipAndUser) {
  // The false last argument makes the line unavailable, which shows in UnavailableRole and in the
  // tooltip.
  StaffLine dnd = person(8, "Dunn", 6, at(11, 0), false);
  dnd.note = "Budget <review>\r\nroom 4";
  model.showLines({dnd, person(9, "Unk", 42)}, states);
  const auto cell = [&](int row, int column, int role = Qt::DisplayRole) {
    return model.index(row, column).data(role);
  };
  EXPECT_EQ(cell(0, 0).toString(), "Dunn, F8");
  EXPECT_EQ(cell(0, 1).toString(), "Internal Appointment");
  EXPECT_EQ(cell(0, 2).toString(), "Budget <review> room 4");
  EXPECT_EQ(cell(0, 3).toString(), "20");
  EXPECT_EQ(cell(0, 4).toString(), "0770");
  EXPECT_EQ(cell(0, 5).toString(), "11:00");
  EXPECT_EQ(cell(0, 0, BoardModel::IconIndexRole).toInt(), 6);
  EXPECT_EQ(cell(0, 3, BoardModel::UserIdRole).toInt(), 8);
  EXPECT_TRUE(cell(0, 1, BoardModel::UnavailableRole).toBool());
  EXPECT_FALSE(cell(0, 5, BoardModel::OverdueRole).toBool());
  EXPECT_EQ(cell(0, 5, BoardModel::SortKeyRole).toLongLong(), at(11, 0).toMSecsSinceEpoch());
  // The name column's sort key is 0 for the first line and 1 for the second.
  EXPECT_EQ(cell(0, 0, BoardModel::SortKeyRole).toInt(), 0);
  EXPECT_EQ(cell(1, 0, BoardModel::SortKeyRole).toInt(), 1);
  const QString tip = cell(0, 2, Qt::ToolTipRole).toString();
  // The tooltip is HTML: the note's angle brackets are escaped and its CR LF becomes a line break,
  // while the cell text shows a blank instead.
  EXPECT_TRUE(tip.contains("Budget &lt;review&gt;<br>room 4")) << tip.toStdString();
  EXPECT_TRUE(tip.contains("Not available for contact"));
  // A state the catalogue lacks: Unknown, picture 0, after every known state.
  EXPECT_EQ(cell(1, 1).toString(), "Unknown");
  EXPECT_EQ(cell(1, 0, BoardModel::IconIndexRole).toInt(), 0);
  EXPECT_GT(cell(1, 1, BoardModel::SortKeyRole).toInt(),
            cell(0, 1, BoardModel::SortKeyRole).toInt());
  EXPECT_FALSE(cell(1, 5, BoardModel::SortKeyRole).isValid());
  EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Phone/Ext");
  EXPECT_EQ(model.headerData(5, Qt::Horizontal).toString(), "Back");
}

namespace {
// A second client on the file, through SQLite alone.
struct Peer {
  // A separate raw SQLite connection plays another client on the same file, bypassing SqlDatabase.
  explicit Peer(const QString& path) { sqlite3_open(path.toUtf8().constData(), &db); }
  ~Peer() { sqlite3_close_v2(db); }
  void run(const char* sql) {
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  }
  QString all(const char* sql) {
    QStringList out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
      out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return out.join('|');
  }
  int count(const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    // Gives -1 when the query returns no row.
    const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
  }
  sqlite3* db = nullptr;
};
}  // namespace

class ReadingLayer : public PelloraTest {};

TEST_F(ReadingLayer, AnOlderFileGetsTheMembersIndexFromTheFirstClientThatCanWriteIt) {
  createTestDatabase(path("old.QDB"));
  Peer peer(path("old.QDB"));
  // As files of earlier versions are: members indexed by group alone.
  peer.run(
      "DROP INDEX GroupMembersGroupUser; CREATE INDEX GroupMembersGroup ON GroupMembers "
      "(GroupID); INSERT INTO GroupMembers VALUES (0, 1), (0, 2), (3, 1);");
  const char* hasIndex = "SELECT COUNT(*) FROM sqlite_master WHERE name = 'GroupMembersGroupUser';";

  // While another client holds the write lock, the board still opens and reads.
  peer.run("BEGIN IMMEDIATE;");
  SqlDatabase db;
  db.setLocation(path("old.QDB"));
  EXPECT_NO_THROW(StaffQueries(db).listing(0));
  peer.run("COMMIT;");
  EXPECT_EQ(peer.count(hasIndex), 0);

  // The next opening adds it; the journal pass's question about members then uses it.
  db.close();
  EXPECT_NO_THROW(StaffQueries(db).listing(0));
  EXPECT_EQ(peer.count(hasIndex), 1);
  // The journal's membership question must be answered from the new index alone, as a covering
  // index.
  EXPECT_TRUE(peer.all("EXPLAIN QUERY PLAN SELECT DISTINCT UserID FROM GroupMembers WHERE "
                       "GroupID = 0 AND UserID IN (1,2);")
                  .contains("COVERING INDEX GroupMembersGroupUser"));
  // A new file has it from its creation script.
  createTestDatabase(path("new.QDB"));
  EXPECT_EQ(Peer(path("new.QDB")).count(hasIndex), 1);
}
