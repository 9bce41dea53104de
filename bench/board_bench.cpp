// Times the board as people wait for it, on display groups of 100, 1,000 and 10,000 members.
// Hidden: the first full rebuild, an unchanged rebuild (and how many repainting signals it
// sends), a journal pass over 51 rows unsorted and sorted by due-back time, the sort a header
// click asks for, and as the floor the same rows read through SQLite alone into the lines a
// board holds. Shown (the real window on the offscreen platform): from making the window to a
// filled, painted board, the fill alone, a journal pass with its layout and painting, unsorted
// and sorted, and the resident memory. Then the ratios against the targets, and CSV imports
// through the import dialog: the time and the peak memory each takes.
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define PELLORA_CALLGRIND 1
#endif

#include "app/PelloraApplication.h"
#include "app/Windows.h"
#include "core/Session.h"
#include "core/board/BoardModel.h"
#include "core/data/CsvImport.h"
#include "core/data/NewDatabaseFile.h"
#include "core/platform/DateTimeText.h"
#include "core/sql/SqlDatabase.h"
#include "core/staff/StaffQueries.h"
#include "gui/dialogs/ImportDialog.h"
#include "gui/main/BoardWindow.h"
#include "gui/seams/Prompts.h"
#include "gui/widgets/StaffListView.h"

namespace {
constexpr int kRuns = 5;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <class F>
double timeMs(F&& f) {
  QElapsedTimer t;
  t.start();
  f();
  return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

void makeBoard(const QString& path, int members) {
  CreateDatabaseFile(QStringLiteral(PELLORA_DB_ENC), path);
  SqlDatabase db;
  db.setLocation(path);
  QString sql = QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "INSERT INTO Users (AccountName,FName,LName,Phone,Mobile,Status,Note,"
                    "OutTime,InTime,Available) "
                    "SELECT 'U' || i, 'First' || i, 'Last' || printf('%06d', (i * 7919) % %1), "
                    "'2' || i, '0770 ' || i, 1 + i % 7, 'Note of ' || i, "
                    "datetime('now', 'localtime', -(i % 90) || ' minutes'), "
                    "datetime('now', 'localtime', ((i * 13) % 600 - 60) || ' minutes'), "
                    "i % 5 <> 0 FROM n;\n"
                    "INSERT INTO GroupMembers (GroupID,UserID) SELECT 0, UserID FROM Users;\n")
                    .arg(members);
  db.execScript(sql);
}

// A board on the file, as user U1, without the program's start-up.
void openBoard(BoardWindow& board, const QString& path) {
  board.session().db().setLocation(path);
  board.GetStates();
  board.LoadLocalUser(QStringLiteral("U1"));
}

class NoActivation : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::WindowActivate; }
};

// Reading the listing through SQLite alone into the lines a board holds: the floor.
std::vector<StaffLine> floorRead(const QString& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT users.UserID,LName,FName,Phone,Mobile,Status,Note,OutTime,InTime,"
                     "Available FROM users JOIN GroupMembers ON (users.UserID = "
                     "GroupMembers.UserID) WHERE GroupID = 0 ORDER BY LName;",
                     -1, &st, nullptr);
  const auto text = [&](int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
  };
  std::vector<StaffLine> lines;
  while (sqlite3_step(st) == SQLITE_ROW) {
    StaffLine line;
    line.userId = sqlite3_column_int(st, 0);
    line.lastName = text(1);
    line.firstName = text(2);
    line.phone = text(3);
    line.mobile = text(4);
    line.status = sqlite3_column_int(st, 5);
    line.note = text(6);
    line.times = {DateTimeText::wallClockFromSql(text(7)), DateTimeText::wallClockFromSql(text(8)),
                  sqlite3_column_int(st, 9) != 0};
    lines.push_back(std::move(line));
  }
  sqlite3_finalize(st);
  sqlite3_close_v2(db);
  return lines;
}

// The events a change caused, and those they caused in turn: a reset lays the view out on a
// zero timer, and that layout asks for the repaint.
void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// What a view painted: the share of its viewport, summed over the paint events it had.
class PaintedShare : public QObject {
 public:
  explicit PaintedShare(QWidget& viewport) : m_viewport(viewport) {
    viewport.installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint)
      for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
        m_area += r.width() * r.height();
    return false;
  }
  double take() {
    const double whole = double(m_viewport.width()) * m_viewport.height();
    const double share = whole > 0 ? m_area / whole : 0;
    m_area = 0;
    return share;
  }

 private:
  QWidget& m_viewport;
  double m_area = 0;
};

// Counts what would make a view repaint.
struct RepaintCount {
  explicit RepaintCount(QAbstractItemModel& m) {
    QObject::connect(&m, &QAbstractItemModel::modelReset, &context, [this] { ++count; });
    QObject::connect(&m, &QAbstractItemModel::layoutChanged, &context, [this] { ++count; });
    QObject::connect(&m, &QAbstractItemModel::dataChanged, &context, [this] { ++count; });
    QObject::connect(&m, &QAbstractItemModel::rowsInserted, &context, [this] { ++count; });
    QObject::connect(&m, &QAbstractItemModel::rowsRemoved, &context, [this] { ++count; });
  }
  QObject context;
  int count = 0;
};

// The same rows through SQLite alone: one transaction, one prepared statement.
void bareInsert(const QString& path, const QByteArray& csv) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_exec(db, "PRAGMA synchronous=FULL; BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(
      db,
      "INSERT INTO UsersCopy (UserID,AccountName,FName,LName,EmailAddress,Phone,Mobile,FAX) "
      "VALUES (?,?,?,?,?,?,?,?);",
      -1, &st, nullptr);
  for (const QByteArray& line : csv.split('\n')) {
    if (line.isEmpty()) continue;
    const QList<QByteArray> values = line.split(',');
    sqlite3_reset(st);
    for (int i = 0; i < values.size(); ++i)
      sqlite3_bind_text(st, i + 1, values[i].constData(), static_cast<int>(values[i].size()),
                        SQLITE_TRANSIENT);
    sqlite3_step(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db);
}
// The process's resident memory and its peak since the last reset, in MB (Linux).
double statusMb(const char* key) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(key))
      return line.mid(qstrlen(key)).trimmed().split(' ')[0].toDouble() / 1024;
  return -1;
}
void resetPeakMemory() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

struct ImportFigures {
  double ms = 0, peakMb = 0, growthMb = 0;
  QString outcome;
};

// One import through the shown dialog into Users, as a person runs it.
ImportFigures dialogImport(Windows& windows, const QString& file) {
  windows.session().db().execScript(QStringLiteral("DELETE FROM Users WHERE UserID > 1;"));
  ImportDialog& dialog = windows.importData();
  dialog.findChild<QLineEdit*>(QStringLiteral("edtFileName"))->setText(file);
  dialog.findChild<QLineEdit*>(QStringLiteral("edtTableName"))->setText(QStringLiteral("Users"));
  dialog.show();
  QApplication::processEvents();
  ImportFigures f;
  const double before = statusMb("VmRSS:");
  resetPeakMemory();
  f.ms = timeMs([&] { dialog.btnImportClick(); });
  f.peakMb = statusMb("VmHWM:");
  f.growthMb = f.peakMb - before;
  f.outcome = dialog.log().section(QLatin1Char('\n'), -1);
  dialog.hide();
  return f;
}
void boardCases(QTemporaryDir& dir);
void instructionCases(QTemporaryDir& dir);
void importCases(QTemporaryDir& dir);
void windowCases();
}  // namespace

int main(int argc, char** argv) {
  // Offscreen unless asked for a display (QT_QPA_PLATFORM=xcb under Xvfb).
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir runtime;
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  PelloraApplication app(argc, argv);
  Q_INIT_RESOURCE(pellora);
  Prompts::setHandler([](const PromptRequest& r) {
    std::fprintf(stderr, "unexpected message: %s\n", qPrintable(r.text));
    return MsgAnswer::Ok;
  });
  QTemporaryDir dir;
  // "instructions" runs each board case once for callgrind (scripts/bench_instructions.sh).
  if (argc > 1 && qstrcmp(argv[1], "instructions") == 0) {
    instructionCases(dir);
    return 0;
  }
  // "windows" times the making of the windows alone.
  if (argc > 1 && qstrcmp(argv[1], "windows") == 0) {
    windowCases();
    return 0;
  }
  // "import" as the first argument runs the import cases alone.
  const bool importOnly = argc > 1 && qstrcmp(argv[1], "import") == 0;
  if (!importOnly) boardCases(dir);
  importCases(dir);
  return 0;
}

namespace {
StaffListView& listOf(BoardWindow& board) {
  return *board.findChild<StaffListView*>(QStringLiteral("UserList"));
}

// 51 changes by other clients, spread over the board.
void changeSome(BoardWindow& board, int members, int salt) {
  for (int k = 0; k < 51; ++k)
    board.SetDelta(1 + (k * 37 + salt) % members, 1 + (k + salt) % 7, QStringLiteral("changed"));
}

void boardCases(QTemporaryDir& dir) {
  std::printf("Hidden board (median ms of %d runs)\n", kRuns);
  std::printf("%8s %14s %18s %10s %18s %18s %11s %15s\n", "members", "first rebuild",
              "unchanged rebuild", "repaints", "journal (51 rows)", "journal, by back",
              "sort click", "floor (SQLite)");
  std::map<int, double> hiddenFill, hiddenPass, rebuild, floorMs;
  for (int members : {100, 1000, 10000}) {
    const QString path = dir.filePath(QStringLiteral("bench%1.QDB").arg(members));
    makeBoard(path, members);
    std::vector<double> first, again, journal, sortedJournal, sortClick, floor;
    int repaints = 0;
    for (int run = 0; run < kRuns; ++run) {
      Windows windows;
      BoardWindow& board = windows.main();
      openBoard(board, path);
      StaffListView& list = listOf(board);
      first.push_back(timeMs([&] { board.UpdateUserListFull(); }));
      {
        RepaintCount count(list.boardModel());
        again.push_back(timeMs([&] { board.UpdateUserListFull(); }));
        repaints = std::max(repaints, count.count);
      }
      changeSome(board, members, run);
      journal.push_back(timeMs([&] { board.UpdateUserListDelta(); }));
      sortClick.push_back(timeMs([&] { list.sortBy({BoardSort::Back, false}); }));
      changeSome(board, members, run + 3);
      sortedJournal.push_back(timeMs([&] { board.UpdateUserListDelta(); }));
      floor.push_back(timeMs([&] { floorRead(path); }));
    }
    hiddenFill[members] = median(first);
    hiddenPass[members] = median(journal);
    rebuild[members] = median(first);
    floorMs[members] = median(floor);
    std::printf("%8d %14.2f %18.2f %10d %18.2f %18.2f %11.2f %15.2f\n", members, median(first),
                median(again), repaints, median(journal), median(sortedJournal), median(sortClick),
                median(floor));
  }

  // The real window, shown (offscreen), from its making to a filled and painted board.
  std::printf("\nShown board (median ms of %d runs)\n", kRuns);
  // The painting is what the change itself asks for: the events are processed, which
  // delivers the view's update requests, and the share of the viewport painted is printed.
  std::printf("%8s %16s %14s %18s %18s %12s %18s\n", "members", "make to filled", "fill alone",
              "journal unsorted", "journal by back", "RSS MB", "painted (views)");
  std::map<int, double> shownFill, shownPass, shownSorted, makeToFilled;
  double rss10k = 0, rssBefore = statusMb("VmRSS:");
  for (int members : {100, 1000, 10000}) {
    const QString path = dir.filePath(QStringLiteral("bench%1.QDB").arg(members));
    std::vector<double> made, fill, plain, sorted, plainPainted, sortedPainted;
    double rss = 0;
    for (int run = 0; run < kRuns; ++run) {
      QElapsedTimer clock;
      clock.start();
      auto windows = std::make_unique<Windows>();
      BoardWindow& board = windows->main();
      openBoard(board, path);
      // Shown without the activation that would start the program's own start-up.
      NoActivation noActivation;
      board.installEventFilter(&noActivation);
      board.show();
      QApplication::processEvents();
      StaffListView& list = listOf(board);
      PaintedShare painted(*list.viewport());
      painted.take();
      fill.push_back(timeMs([&] {
        board.UpdateUserListFull();
        settle();
      }));
      made.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
      const double share = painted.take();
      if (!list.isVisible() || list.model()->rowCount() != members || share < 1)
        qFatal("the board is not filled and painted: %d rows, %.2f of the viewport painted",
               list.model()->rowCount(), share);
      rss = statusMb("VmRSS:");
      auto pass = [&](int salt) {
        changeSome(board, members, salt);
        painted.take();
        return timeMs([&] {
          board.UpdateUserListDelta();
          settle();
        });
      };
      plain.push_back(pass(run));
      plainPainted.push_back(painted.take());
      list.sortBy({BoardSort::Back, false});
      QApplication::processEvents();
      sorted.push_back(pass(run + 1));
      sortedPainted.push_back(painted.take());
    }
    makeToFilled[members] = median(made);
    shownFill[members] = median(fill);
    shownPass[members] = median(plain);
    shownSorted[members] = median(sorted);
    if (members == 10000) rss10k = rss;
    std::printf("%8d %16.2f %14.2f %18.2f %18.2f %12.1f %8.2f, %7.2f\n", members, median(made),
                median(fill), median(plain), median(sorted), rss, median(plainPainted),
                median(sortedPainted));
  }

  std::printf("\nAgainst the targets:\n");
  std::printf(
      "  start-up: a shown board of 1,000 filled %.0f ms after its making (within the "
      "2,000 ms splash: %s); 10,000 in %.0f ms (within 1,000 ms after it: %s)\n",
      makeToFilled[1000], makeToFilled[1000] <= 2000 ? "yes" : "no", makeToFilled[10000],
      makeToFilled[10000] <= 3000 ? "yes" : "no");
  std::printf("  shown fill of 10,000 / hidden fill: %.2f (target <= 2)\n",
              shownFill[10000] / hiddenFill[10000]);
  std::printf("  journal pass 10,000 / 100, hidden: %.2f; shown: %.2f (target <= 1.5)\n",
              hiddenPass[10000] / hiddenPass[100], shownPass[10000] / shownPass[100]);
  std::printf(
      "  shown pass of 10,000 sorted by back / unsorted: %.2f (target <= 1.5); sorted "
      "pass %.2f ms (target <= 2)\n",
      shownSorted[10000] / shownPass[10000], shownSorted[10000]);
  std::printf("  rebuild of 10,000 / floor: %.2f (target <= 1.3)\n",
              rebuild[10000] / floorMs[10000]);
  std::printf("  resident memory with 10,000 members shown: %.1f MB (%.1f MB before the boards)\n",
              rss10k, rssBefore);
}

// Runs f with callgrind counting its instructions, and dumps the count under the name; without
// callgrind it only runs f.
template <class F>
void counted(const char* name, F&& f) {
#ifdef PELLORA_CALLGRIND
  CALLGRIND_ZERO_STATS;
  CALLGRIND_TOGGLE_COLLECT;
  f();
  CALLGRIND_TOGGLE_COLLECT;
  CALLGRIND_DUMP_STATS_AT(name);
#else
  (void)name;
  f();
#endif
}

// What the windows cost before the first line is read: the board and the splash, made at
// start-up, and the dialogs, made when first opened, which start-up made up front before.
void windowCases() {
  std::vector<double> board, dialogs;
  for (int run = 0; run < 2 * kRuns + 1; ++run) {
    std::unique_ptr<Windows> windows;
    board.push_back(timeMs([&] { windows = std::make_unique<Windows>(); }));
    dialogs.push_back(timeMs([&] {
      windows->dbFile();
      windows->staffDetails();
      windows->selectGroups();
      windows->status();
      windows->groupNamePrompt();
      windows->messageWindow();
      windows->messages();
      windows->search();
      windows->importData();
      windows->rollCall();
    }));
  }
  // The first run is the program's own start: it pays for fonts, styles and plugins once.
  std::printf("Making the windows (ms): the first time in the process, then the median of %zu\n",
              board.size() - 1);
  std::printf("%30s %12s %12s\n", "", "first", "again");
  std::printf("%30s %12.2f %12.2f\n", "board and splash (start-up)", board.front(),
              median({board.begin() + 1, board.end()}));
  std::printf("%30s %12.2f %12.2f\n", "all ten dialogs (on use)", dialogs.front(),
              median({dialogs.begin() + 1, dialogs.end()}));
}

void instructionCases(QTemporaryDir& dir) {
  for (int members : {100, 10000}) {
    const QString path = dir.filePath(QStringLiteral("bench%1.QDB").arg(members));
    makeBoard(path, members);
    floorRead(path);  // the file in the page cache, as for the boards
    const QByteArray n = QByteArray::number(members);
    counted("floor " + n, [&] { floorRead(path); });
    Windows windows;
    BoardWindow& board = windows.main();
    openBoard(board, path);
    counted("rebuild " + n, [&] { board.UpdateUserListFull(); });
    counted("unchanged rebuild " + n, [&] { board.UpdateUserListFull(); });
    changeSome(board, members, 0);
    counted("journal " + n, [&] { board.UpdateUserListDelta(); });
  }
  const QString path = dir.filePath(QStringLiteral("bench10000.QDB"));
  Windows windows;
  BoardWindow& board = windows.main();
  openBoard(board, path);
  NoActivation noActivation;
  board.installEventFilter(&noActivation);
  board.show();
  settle();
  board.UpdateUserListFull();
  settle();
  StaffListView& list = listOf(board);
  changeSome(board, 10000, 1);
  counted("shown journal 10000", [&] {
    board.UpdateUserListDelta();
    settle();
  });
  list.sortBy({BoardSort::Back, false});
  settle();
  changeSome(board, 10000, 2);
  counted("shown sorted journal 10000", [&] {
    board.UpdateUserListDelta();
    settle();
  });
}

void importCases(QTemporaryDir& dir) {
  // A CSV import of 50,000 lines of 8 values into a copy of Users, against SQLite alone
  // inserting the same rows in one transaction.
  {
    const QString path = dir.filePath(QStringLiteral("import.QDB"));
    makeBoard(path, 1);
    SqlDatabase db;
    db.setLocation(path);
    db.execScript(QStringLiteral("CREATE TABLE UsersCopy AS SELECT * FROM Users WHERE 0;"));
    QByteArray csv;
    for (int i = 0; i < 50000; ++i)
      csv += QStringLiteral("%1,ACC%1,First%1,Last%1,mail%1@example.org,2%1,0770 %1,FAX %1\n")
                 .arg(100000 + i)
                 .toUtf8();
    QFile file(dir.filePath(QStringLiteral("staff.csv")));
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the CSV file");
    file.write(csv);
    file.close();
    std::vector<double> importMs, bareMs;
    for (int run = 0; run < 3; ++run) {
      db.execScript(QStringLiteral("DELETE FROM UsersCopy;"));
      CsvImport import(db, {[](const QString&) {}, [] { return false; }});
      importMs.push_back(
          timeMs([&] { import.run(file.fileName(), QStringLiteral("UsersCopy"), false); }));
      db.execScript(QStringLiteral("DELETE FROM UsersCopy;"));
      db.close();
      bareMs.push_back(timeMs([&] { bareInsert(path, csv); }));
      db.setLocation(path);
    }
    std::printf(
        "\nCSV import, 50,000 lines of 8 values: %.0f ms; SQLite alone in one transaction: %.0f "
        "ms; ratio %.2f\n",
        median(importMs), median(bareMs), median(importMs) / median(bareMs));
  }
  // The import dialog on one line of 51,200 values, on a 10 MB staff file of 107,391 lines
  // with the key left to the engine, and on five times that file: the memory must not grow
  // with the file.
  {
    const QString path = dir.filePath(QStringLiteral("dialog.QDB"));
    makeBoard(path, 1);
    const QString longFile = dir.filePath(QStringLiteral("long.csv"));
    const QString staffFile = dir.filePath(QStringLiteral("staff10.csv"));
    const QString bigFile = dir.filePath(QStringLiteral("staff50.csv"));
    {
      QByteArray longLine;
      for (int i = 0; i < 51200; ++i) longLine += QByteArray::number(100000 + i) + ',';
      longLine.chop(1);
      longLine += '\n';
      QByteArray staff;
      for (int i = 0; i < 107391; ++i)
        staff +=
            QStringLiteral(",ACC%1,First%1,Last%1,first%1.last%1@example.org,2%1,0770 %1,FAX %1\n")
                .arg(100000 + i)
                .toUtf8();
      for (const auto& [name, bytes, times] :
           {std::tuple{longFile, longLine, 1}, std::tuple{staffFile, staff, 1},
            std::tuple{bigFile, staff, 5}}) {
        QFile f(name);
        if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write the CSV file");
        for (int k = 0; k < times; ++k) f.write(bytes);
      }
    }
    Windows windows;
    windows.session().db().setLocation(path);
    std::printf(
        "\nImport dialog into Users (median time; the first run's peak memory of the process, "
        "and its growth during the import):\n");
    for (const auto& [label, file, runs] :
         {std::tuple{"one line of 51,200 values", longFile, 3},
          std::tuple{"107,391 lines", staffFile, 3}, std::tuple{"536,955 lines", bigFile, 1}}) {
      // The first run's memory: later runs reuse what the allocator kept from it.
      std::vector<double> ms;
      ImportFigures first;
      for (int run = 0; run < runs; ++run) {
        const ImportFigures f = dialogImport(windows, file);
        if (run == 0) first = f;
        ms.push_back(f.ms);
      }
      std::printf("  %-26s (%6.2f MB): %8.0f ms; peak %6.0f MB, +%5.0f MB; \"%s\"\n", label,
                  static_cast<double>(QFileInfo(file).size()) / 1e6, median(ms), first.peakMb,
                  first.growthMb, qPrintable(first.outcome));
    }
  }
}
}  // namespace
