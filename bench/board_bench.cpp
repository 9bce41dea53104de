// Times the board on display groups of 100, 1,000 and 10,000 members: the first full
// rebuild, a rebuild of the unchanged board, a journal pass over 51 journal rows in the
// listing's order and again sorted by due-back time, the sort a header click asks for, and
// as the floor the same rows read through SQLite alone into a bare list widget. Then, on
// a board that is shown, a journal pass with the layout and painting it causes, unsorted
// and sorted, and the repaint the minute timer asks for.
// Prints the median of several runs of each, in milliseconds. Last, CSV imports through the
// import dialog as people run it: one line of 51,200 values and a 10 MB staff file, with the
// time and the peak memory each takes.
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/PelloraApplication.h"
#include "app/Windows.h"
#include "core/Session.h"
#include "core/data/CsvImport.h"
#include "core/data/NewDatabaseFile.h"
#include "core/sql/SqlDatabase.h"
#include "gui/dialogs/TfrmImportData.h"
#include "gui/main/TfrmMain.h"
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
  db.setFileName(path);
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
void openBoard(TfrmMain& board, const QString& path) {
  board.session().db().setFileName(path);
  board.GetStates();
  board.LoadLocalUser(QStringLiteral("U1"));
}

class NoActivation : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::WindowActivate; }
};

// Reading the listing through SQLite alone into a bare list: the floor.
void floorFill(const QString& path, QTreeWidget& list) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(
      db,
      "SELECT users.UserID,LName,FName,Phone,Mobile,Status,Note FROM users JOIN GroupMembers ON "
      "(users.UserID = GroupMembers.UserID) WHERE GroupID = 0 ORDER BY LName;",
      -1, &st, nullptr);
  int i = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    QTreeWidgetItem* item = list.topLevelItem(i);
    if (!item) item = new QTreeWidgetItem(&list);
    item->setData(0, Qt::UserRole, sqlite3_column_int(st, 0));
    item->setText(0,
                  QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) +
                      QStringLiteral(", ") +
                      QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))));
    item->setText(1, QString::number(sqlite3_column_int(st, 5)));
    item->setText(2, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 6))));
    item->setText(3, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))));
    item->setText(4, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 4))));
    ++i;
  }
  sqlite3_finalize(st);
  sqlite3_close_v2(db);
}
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
  TfrmImportData& dialog = windows.importData();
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
void importCases(QTemporaryDir& dir);
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir runtime;
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  PelloraApplication app(argc, argv);
  Q_INIT_RESOURCE(pellora);
  Prompts::setHandler([](const PromptRequest& r) {
    std::fprintf(stderr, "unexpected message: %s\n", qPrintable(r.text));
    return MsgAnswer::Ok;
  });
  QTemporaryDir dir;
  // "import" as the first argument runs the import cases alone.
  const bool importOnly = argc > 1 && qstrcmp(argv[1], "import") == 0;
  if (!importOnly) boardCases(dir);
  importCases(dir);
  return 0;
}

namespace {
void boardCases(QTemporaryDir& dir) {
  std::printf("%8s %14s %18s %18s %18s %11s %15s\n", "members", "first rebuild",
              "unchanged rebuild", "journal (51 rows)", "journal, by back", "sort click",
              "floor (SQLite)");
  for (int members : {100, 1000, 10000}) {
    const QString path = dir.filePath(QStringLiteral("bench%1.QDB").arg(members));
    makeBoard(path, members);
    std::vector<double> first, again, journal, sortedJournal, sortClick, floor;
    for (int run = 0; run < kRuns; ++run) {
      Windows windows;
      TfrmMain& board = windows.main();
      openBoard(board, path);
      first.push_back(timeMs([&] { board.UpdateUserListFull(); }));
      again.push_back(timeMs([&] { board.UpdateUserListFull(); }));
      // 51 changes by other clients, spread over the board.
      for (int k = 0; k < 51; ++k)
        board.SetDelta(1 + (k * 37 + run) % members, 1 + k % 7, QStringLiteral("changed"));
      journal.push_back(timeMs([&] { board.UpdateUserListDelta(); }));
      auto* list = board.findChild<StaffListView*>(QStringLiteral("UserList"));
      sortClick.push_back(timeMs([&] { list->sortBy({BoardSort::Back, false}); }));
      for (int k = 0; k < 51; ++k)
        board.SetDelta(1 + (k * 41 + run) % members, 1 + (k + 3) % 7, QStringLiteral("again"));
      sortedJournal.push_back(timeMs([&] { board.UpdateUserListDelta(); }));
      QTreeWidget bare;
      floor.push_back(timeMs([&] { floorFill(path, bare); }));
    }
    std::printf("%8d %14.2f %18.2f %18.2f %18.2f %11.2f %15.2f\n", members, median(first),
                median(again), median(journal), median(sortedJournal), median(sortClick),
                median(floor));
  }
  // The same at 10,000 on a shown board, with the layout and painting that follow.
  {
    const QString path = dir.filePath(QStringLiteral("bench10000.QDB"));
    std::vector<double> plain, sorted, tick;
    for (int run = 0; run < kRuns; ++run) {
      Windows windows;
      TfrmMain& board = windows.main();
      openBoard(board, path);
      // Shown without the activation that would start the program's own start-up.
      NoActivation noActivation;
      board.installEventFilter(&noActivation);
      board.show();
      board.UpdateUserListFull();
      QApplication::processEvents();
      auto* list = board.findChild<StaffListView*>(QStringLiteral("UserList"));
      auto pass = [&](int salt) {
        for (int k = 0; k < 51; ++k)
          board.SetDelta(1 + (k * 43 + salt) % 10000, 1 + (k + salt) % 7, QStringLiteral("shown"));
        return timeMs([&] {
          board.UpdateUserListDelta();
          QApplication::processEvents();
          list->viewport()->repaint();
        });
      };
      plain.push_back(pass(run));
      list->sortBy({BoardSort::Back, false});
      QApplication::processEvents();
      sorted.push_back(pass(run + 1));
      tick.push_back(timeMs([&] { list->viewport()->repaint(); }));
      if (!list->isVisible()) qFatal("the board is not shown");
    }
    std::printf(
        "\nShown board of 10,000: journal pass with layout and paint %.2f ms unsorted, %.2f ms "
        "sorted by back; the minute timer's repaint %.2f ms\n",
        median(plain), median(sorted), median(tick));
  }
}

void importCases(QTemporaryDir& dir) {
  // A CSV import of 50,000 lines of 8 values into a copy of Users, against SQLite alone
  // inserting the same rows in one transaction.
  {
    const QString path = dir.filePath(QStringLiteral("import.QDB"));
    makeBoard(path, 1);
    SqlDatabase db;
    db.setFileName(path);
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
      db.setFileName(path);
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
    windows.session().db().setFileName(path);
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
