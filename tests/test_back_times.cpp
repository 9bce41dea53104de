/*
 * Tests the Back column and everything around it. The pure rules turn a line's out and due-back
 * times into text and an overdue flag, and order line keys by back time, status or name, on a
 * fixed clock and a UK locale. BackColumn fills a bare model and view and moves the clock by hand.
 * BackOnTheBoard writes Users rows straight with SQL and drives the real board window through
 * journal passes, header clicks and restarts, checking sort, selection, repaint, tooltips and
 * saved layout.
 */
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <utility>

#include "BoardFixture.h"
#include "CellWatch.h"
#include "core/board/BoardModel.h"
#include "core/board/BoardOrder.h"
#include "core/platform/Clock.h"
#include "core/platform/DateTimeText.h"
#include "core/sql/SqlDatabase.h"
#include "core/staff/BackTime.h"
#include "core/staff/StateCatalogue.h"
#include "core/status/StatusWriter.h"
#include "gui/main/BoardLayout.h"
#include "gui/widgets/StaffListView.h"
#include "gui/widgets/StateImages.h"

namespace {
const QDateTime kNow(QDate(2026, 3, 11), QTime(10, 0, 0));  // a Wednesday

// A time dayOffset days from kNow's date, e.g. at(-1, 17, 0) is Tuesday 17:00.
QDateTime at(int dayOffset, int h, int m, int s = 0) {
  return QDateTime(kNow.date().addDays(dayOffset), QTime(h, m, s));
}
}  // namespace

TEST(BackTimeRule, TextAndOverdueAtASetClock) {
  const QLocale uk(QLocale::English, QLocale::UnitedKingdom);
  // The case named after this date expects no text and no overdue mark.
  const QDateTime zero = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
  struct Case {
    const char* what;
    bool away;
    QDateTime out, in;
    QString text;
    bool overdue;
  } cases[] = {
      {"due in 10 min", true, at(0, 9, 50), at(0, 10, 10), "10:10", false},
      {"due this very second", true, at(0, 9, 0), kNow, "10:00", false},
      {"just passed", true, at(0, 9, 0), at(0, 9, 59, 30), "overdue 1 min", true},
      {"passed 25 min ago", true, at(0, 9, 0), at(0, 9, 35), "overdue 25 min", true},
      {"passed 2 h 5 min ago", true, at(0, 7, 0), at(0, 7, 55), "overdue 2 h 5 min", true},
      {"passed yesterday", true, at(-1, 9, 0), at(-1, 17, 0), "overdue 17 h", true},
      {"passed days ago", true, at(-4, 9, 0), at(-3, 9, 0), "overdue 3 d", true},
      {"an available state", false, at(0, 9, 0), at(0, 9, 30), "", false},
      {"the zero date", true, at(0, 9, 0), zero, "", false},
      {"no time given (in = out)", true, at(0, 9, 0), at(0, 9, 0), "", false},
      {"tomorrow", true, kNow, at(1, 8, 30), "Thu 08:30", false},
      {"another weekday", true, kNow, at(5, 14, 30), "Mon 14:30", false},
      {"a week on", true, kNow, at(7, 9, 0), "18/03/2026", false},
      {"beyond", true, kNow, at(30, 9, 0), "10/04/2026", false},
  };
  // Each case checks DescribeBack's text and flag and that IsOverdue agrees. E.g. due 09:59:30 at
  // 10:00 is thirty seconds late yet reads overdue 1 min. Due three days and one hour ago reads
  // just "3 d". Future times show a clock time today, a weekday within the week, and a date from
  // seven days on.
  for (const Case& c : cases) {
    const LineTimes times{c.out, c.in, true};
    const BackText back = DescribeBack(c.away, times, kNow, uk);
    EXPECT_EQ(back.text, c.text) << c.what;
    EXPECT_EQ(back.overdue, c.overdue) << c.what;
    EXPECT_EQ(IsOverdue(c.away, times, kNow), c.overdue) << c.what;
  }
  // A locale whose short format carries seconds: a due-back time shows without them.
  EXPECT_EQ(DescribeBack(true, {at(0, 9, 0), at(1, 14, 30, 15), true}, kNow, QLocale::c()).text,
            "Thu 14:30");
  // The texts a board keeps are its locale's: another locale's time reads its own way.
  const LineTimes later{at(0, 9, 0), at(0, 14, 30), true};
  const QString us =
      DescribeBack(true, later, kNow, QLocale(QLocale::English, QLocale::UnitedStates)).text;
  // US English uses a 12-hour clock, so 14:30 has to come out with PM.
  EXPECT_TRUE(us.contains("PM")) << us.toStdString();
  EXPECT_EQ(DescribeBack(true, later, kNow, uk).text, "14:30");
}

TEST(BoardOrderRule, BackTimeSortsSoonestFirstAndLinesWithoutATimeLastEitherWay) {
  // A key holds a listing position, a status rank and an optional due-back time in milliseconds.
  const LineKey overdue{3, 1, at(0, 9, 0).toMSecsSinceEpoch()};
  const LineKey soon{0, 1, at(0, 10, 5).toMSecsSinceEpoch()};
  const LineKey later{2, 3, at(1, 8, 0).toMSecsSinceEpoch()};
  const LineKey in{1, 0, std::nullopt};
  const LineKey alsoIn{4, 0, std::nullopt};
  auto sorted = [&](BoardOrder order) {
    std::vector<LineKey> keys{in, later, alsoIn, soon, overdue};
    std::sort(keys.begin(), keys.end(),
              [&](const LineKey& a, const LineKey& b) { return Before(a, b, order); });
    std::vector<int> positions;
    for (const LineKey& k : keys) positions.push_back(k.listingPos);
    return positions;
  };
  // Ascending: overdue 09:00, then 10:05, then tomorrow 08:00, then the two keys without a time in
  // listing order, 1 and 4.
  EXPECT_EQ(sorted({BoardSort::Back, false}), (std::vector<int>{3, 0, 2, 1, 4}));
  // Descending turns only the timed keys round; 1 and 4 still come last and in listing order.
  EXPECT_EQ(sorted({BoardSort::Back, true}), (std::vector<int>{2, 0, 3, 1, 4}));
  // By status rank, ties in listing order: rank 0 for positions 1 and 4, rank 1 for 0 and 3, rank
  // 3 for 2.
  EXPECT_EQ(sorted({BoardSort::Status, false}), (std::vector<int>{1, 4, 0, 3, 2}));
  // Name descending is the listing order reversed.
  EXPECT_EQ(sorted({BoardSort::Name, true}), (std::vector<int>{4, 3, 2, 1, 0}));
}

// The view alone, with no file behind it once it is filled.
class BackColumn : public PelloraTest {};

TEST_F(BackColumn, TheOverdueMarkComesAndGoesWithTheClockWithoutTheFile) {
  StateCatalogue states;
  {
    createTestDatabase(path("states.QDB"));
    SqlDatabase db;
    db.setLocation(path("states.QDB"));
    states.load(db);
  }
  // The catalogue is loaded and its file deleted, so everything after reads only the model, the
  // view and the clock.
  ASSERT_TRUE(QFile::remove(path("states.QDB")));
  const StateImages images;
  BoardModel model;
  StaffListView list(model, images);
  // Ada is state 2, out 09:55 and due back 10:00; Bo is state 1 with a time already past.
  StaffLine back{1, "Able", "Ada", 2, "", "", "", {at(0, 9, 55), at(0, 10, 0), true}};
  StaffLine in{2, "Best", "Bo", 1, "", "", "", {at(0, 8, 0), at(0, 8, 30), true}};
  // At 09:58 Ada is two minutes short of due, so she has no overdue text and no colour.
  Clock::setFixed(at(0, 9, 58));
  model.showLines({back, in}, states);
  const ShownLine ada(&list, 0);
  ASSERT_EQ(ada->text(1), "Back in 5");
  EXPECT_FALSE(ada->text(5).startsWith("overdue"));
  EXPECT_FALSE(ada->data(5, Qt::ForegroundRole).isValid());
  EXPECT_EQ(ShownLine(&list, 1).text(5), "");  // "In": no due-back time, even a past one

  // The minute timer works the column out again.
  Clock::setFixed(at(0, 10, 25));
  EXPECT_TRUE(list.backTimer().isActive());
  // Calling refreshBackTimes directly stands in for a tick: at 10:25 Ada is 25 minutes past 10:00,
  // and the cell turns bold and coloured.
  model.refreshBackTimes();
  EXPECT_EQ(ada->text(5), "overdue 25 min");
  EXPECT_TRUE(ada->data(5, Qt::FontRole).value<QFont>().bold());
  EXPECT_TRUE(ada->data(5, Qt::ForegroundRole).isValid());
  EXPECT_EQ(ada->text(1), "Back in 5");  // the status text stays
  EXPECT_TRUE(list.backTimer().isActive());
  // An interval of at most a minute keeps a shown overdue count within one minute of the clock.
  EXPECT_LE(list.backTimer().interval(), 60'000);

  // The person comes back: the journal row's times clear the mark.
  const LineTimes cameBack{at(0, 10, 25), at(0, 10, 25), true};
  // In equal to out means no due time, so the text and the colour clear while the line's other
  // cells stay.
  model.applyJournalRow({1, 1, ""}, &cameBack, states);
  EXPECT_EQ(ada->text(5), "");
  EXPECT_FALSE(ada->data(5, Qt::ForegroundRole).isValid());
}

class BackOnTheBoard : public BoardTest {
 protected:
  // Sets status, times and availability straight in the Users row, so the board reads them at
  // start as if set earlier.
  void setTimes(int user, int state, const QDateTime& out, const QDateTime& in,
                bool available = true) {
    exec(QString("UPDATE Users SET Status = %1, OutTime = '%2', InTime = '%3', Available = %4 "
                 "WHERE UserID = %5;")
             .arg(state)
             .arg(out.toString("yyyy-MM-dd HH:mm:ss"), in.toString("yyyy-MM-dd HH:mm:ss"),
                  available ? "TRUE" : "FALSE")
             .arg(user));
  }
  QStringList names() { return captions(*frmMain); }
  // Sends a real press and release at the middle of a section, so the header's own click handling
  // changes the sort.
  void clickHeader(int column) {
    QHeaderView* header = userList(*frmMain)->header();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, at, header->viewport()->mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier);
      QApplication::sendEvent(header->viewport(), &e);
    }
  }
};

TEST_F(BackOnTheBoard, SortedByBackTimeOverdueComeFirstAndAJournalPassKeepsTheSort) {
  const int lunch = insertUser("LUN", "Lu", "Lunch");
  const int late = insertUser("LAT", "La", "Late");
  const int home = insertUser("HOM", "Ho", "Home");
  const int dnd = insertUser("DND", "Do", "Dnd");
  setTimes(lunch, 3, at(0, 9, 30), at(0, 10, 30));
  setTimes(late, 2, at(0, 9, 30), at(0, 9, 35));  // overdue 25 min
  setTimes(home, 4, at(0, 9, 0), at(1, 8, 0));
  // In equal to out gives Dnd no due time, so under the Back sort it goes with Ter after every
  // timed line.
  setTimes(dnd, 5, at(0, 9, 0), at(0, 9, 0), false);
  start();
  frmMain->show();
  // Before any header click the lines follow the listing order, by surname.
  EXPECT_EQ(names(), QStringList({"Dnd, Do", "Home, Ho", "Late, La", "Lunch, Lu", "Ter, Tess"}));

  clickHeader(5);
  auto* list = static_cast<StaffListView*>(userList(*frmMain));
  EXPECT_EQ(list->order(), (BoardOrder{BoardSort::Back, false}));
  EXPECT_EQ(list->header()->sortIndicatorSection(), 5);
  // Late (due 09:35, overdue), then Lunch 10:30, then Home tomorrow 08:00, then Dnd and Ter
  // without a time, in listing order.
  EXPECT_EQ(names(), QStringList({"Late, La", "Lunch, Lu", "Home, Ho", "Dnd, Do", "Ter, Tess"}));
  EXPECT_EQ(lineOf(*frmMain, late)->text(5), "overdue 25 min");
  EXPECT_EQ(lineOf(*frmMain, late)->text(1), "Back in 5");

  // Another client sets "Back in 5" for the local user: the journal row has no times, so
  // the pass reads the user's row, and the line moves to its place by its new due time.
  list->setCurrentIndex(lineOf(*frmMain, localId).index());
  // At 10:01 Ter's new due time of 10:06 falls between Late's 09:35 and Lunch's 10:30.
  Clock::setFixed(at(0, 10, 1));
  StatusWriter(session().db()).write(localId, 2, at(0, 10, 1), at(0, 10, 6), true, "coffee");
  frmMain->UpdateUserListDelta();
  EXPECT_EQ(names(), QStringList({"Late, La", "Ter, Tess", "Lunch, Lu", "Home, Ho", "Dnd, Do"}));
  EXPECT_EQ(lineOf(*frmMain, localId)->text(1), "Back in 5");
  EXPECT_TRUE(lineOf(*frmMain, localId)->isSelected());  // the highlight followed the person
  EXPECT_EQ(list->order(), (BoardOrder{BoardSort::Back, false}));

  // A rebuild keeps the sort too; a second click turns it round.
  frmMain->UpdateUserListFull();
  EXPECT_EQ(names(), QStringList({"Late, La", "Ter, Tess", "Lunch, Lu", "Home, Ho", "Dnd, Do"}));
  clickHeader(5);
  // Descending: Home, Lunch, Ter, Late, with Dnd still last as the only line without a time.
  EXPECT_EQ(names(), QStringList({"Home, Ho", "Lunch, Lu", "Ter, Tess", "Late, La", "Dnd, Do"}));

  // The note and the numbers give no order; the name gives the listing's order back.
  clickHeader(2);
  // The note column gives no order, so the Back sort stays as it was.
  EXPECT_EQ(list->order(), (BoardOrder{BoardSort::Back, true}));
  clickHeader(0);
  EXPECT_EQ(names(), QStringList({"Dnd, Do", "Home, Ho", "Late, La", "Lunch, Lu", "Ter, Tess"}));
  clickHeader(1);  // by state, in the catalogue's order
  EXPECT_EQ(names(), QStringList({"Late, La", "Ter, Tess", "Lunch, Lu", "Home, Ho", "Dnd, Do"}));
}

TEST_F(BackOnTheBoard, AJournalPassChangesTheWholeLineInOneStep) {
  struct Case {
    const char* what;
    int stateBefore;
    QDateTime outBefore, inBefore;
    QString backBefore;
    int stateAfter;
    QDateTime outAfter, inAfter;
    QString backAfter;
  } cases[] = {
      {"overdue, then in", 2, at(0, 9, 30), at(0, 9, 35), "overdue 25 min", 1, kNow, kNow, ""},
      {"in, then back in 5", 1, at(0, 8, 0), at(0, 8, 0), "", 2, kNow, at(0, 10, 5), "10:05"},
      {"lunch, then home", 3, at(0, 9, 30), at(0, 10, 30), "10:30", 4, kNow, at(1, 8, 0),
       "Thu 08:00"},
  };
  std::vector<int> users;
  // Each case gets its own user, surnamed after the case, so a failure names the case.
  for (const Case& c : cases) {
    users.push_back(insertUser(c.what, "F", c.what));
    setTimes(users.back(), c.stateBefore, c.outBefore, c.inBefore);
  }
  start();
  frmMain->show();
  for (std::size_t i = 0; i < users.size(); ++i)
    ASSERT_EQ(lineOf(*frmMain, users[i])->text(5), cases[i].backBefore) << cases[i].what;

  // Another client writes the changes; this board's journal pass shows them.
  StatusWriter writer(session().db());
  for (std::size_t i = 0; i < users.size(); ++i)
    writer.write(users[i], cases[i].stateAfter, cases[i].outAfter, cases[i].inAfter, true, "");
  // Set up before the pass so it sees every change signal the pass sends; untold lists changed
  // cells that were never signalled.
  CellWatch watch(*userList(*frmMain));
  frmMain->UpdateUserListDelta();
  for (std::size_t i = 0; i < users.size(); ++i) {
    const ShownLine line = lineOf(*frmMain, users[i]);
    EXPECT_EQ(line->text(1), session().states().text(cases[i].stateAfter).text) << cases[i].what;
    EXPECT_EQ(line->text(5), cases[i].backAfter) << cases[i].what;
  }
  // What the view is told: every cell that changed, the Back column too, at once.
  EXPECT_EQ(watch.untold(), QStringList());
}

TEST_F(BackOnTheBoard, ALineTellsItsNoteDueTimeNumbersAndWhetherToCall) {
  // The note carries markup characters and a CRLF, which the tooltip must escape and turn into a
  // single <br>.
  const int dnd = insertUser("DND", "Do", "Dnd", false, 1, "Budget <review>\r\nroom 4");
  // State 6, due back 11:00, and not available for contact.
  setTimes(dnd, 6, at(0, 9, 0), at(0, 11, 0), false);
  exec(QString("UPDATE Users SET Phone = '201', Mobile = '0770 1' WHERE UserID = %1;").arg(dnd));
  start();
  const ShownLine line = lineOf(*frmMain, dnd);
  const QString tip = line->data(2, Qt::ToolTipRole).toString();
  EXPECT_TRUE(tip.contains("Budget &lt;review&gt;<br>room 4")) << tip.toStdString();
  EXPECT_TRUE(tip.contains("Due back: " + DateTimeText::toShortDisplay(at(0, 11, 0))));
  // The due time is shown without its seconds.
  EXPECT_FALSE(tip.contains(":00:00"));
  EXPECT_TRUE(tip.contains("Phone/Ext: 201"));
  EXPECT_TRUE(tip.contains("Mobile: 0770 1"));
  EXPECT_TRUE(tip.contains("Not available for contact"));
  // Only the unavailable line has a picture painted in its status cell; the local user's line has
  // none.
  EXPECT_FALSE(line->data(1, Qt::DecorationRole).isNull());
  EXPECT_TRUE(lineOf(*frmMain, localId)->data(1, Qt::DecorationRole).isNull());
  EXPECT_FALSE(
      lineOf(*frmMain, localId)->data(0, Qt::ToolTipRole).toString().contains("Not available"));
}

TEST(BoardLayoutRule, TheFirstStartFitsTheScreensFreeArea) {
  const QSize design(718, 434);
  // On a free area of 1920x1040 the 718x434 design is centred: (1920-718)/2 = 601, (1040-434)/2 =
  // 303.
  EXPECT_EQ(BoardLayout::FirstPlacement(design, QRect(0, 0, 1920, 1040)),
            QRect(601, 303, 718, 434));
  // Scale 2 on a 1366 x 768 screen leaves 683 x 368 logical pixels below a panel.
  const QRect small(0, 32, 683, 352);
  const QRect placed = BoardLayout::FirstPlacement(design, small);
  // On the small area the board is shrunk enough to leave 16 pixels across and 48 down.
  EXPECT_LE(placed.width() + 16, small.width());
  EXPECT_LE(placed.height() + 48, small.height());
  EXPECT_TRUE(small.contains(placed));
}

TEST_F(BackOnTheBoard, SizePlaceMaximisedAndColumnWidthsSurviveARestart) {
  start();
  frmMain->setGeometry(40, 60, 820, 520);
  auto* list = static_cast<StaffListView*>(userList(*frmMain));
  // Column 1 is checked against the width the list reported after this call, not against 0.
  list->setColumnWidths({150, 0, 0, 90, 95, 130});
  const QList<int> widths = list->columnWidths();
  frmMain->Close1Click();  // File > Close keeps the layout
  destroyForms();

  createForms();
  EXPECT_EQ(frmMain->size(), QSize(820, 520));
  EXPECT_EQ(frmMain->pos(), QPoint(40, 60));
  list = static_cast<StaffListView*>(userList(*frmMain));
  EXPECT_EQ(list->columnWidths()[0], 150);
  EXPECT_EQ(list->columnWidths()[3], 90);
  EXPECT_EQ(list->columnWidths()[4], 95);
  EXPECT_EQ(list->columnWidths()[5], 130);
  EXPECT_EQ(list->columnWidths()[1], widths[1]);

  // The maximised state is saved on close and comes back on the next creation of the windows.
  frmMain->showMaximized();
  frmMain->Close1Click();
  destroyForms();
  createForms();
  EXPECT_TRUE(frmMain->windowState() & Qt::WindowMaximized);
}

TEST_F(BackOnTheBoard, ANarrowWindowKeepsPanelsAndSearchApart) {
  start(true);
  frmMain->show();
  frmMain->resize(200, 400);  // as narrow as the window lets itself be made
  QApplication::processEvents();
  EXPECT_LT(frmMain->width(), 500);
  std::vector<QRect> panels;
  for (int p = 0; p < 5; ++p) {
    auto* panel = child<QLabel>(*frmMain, QString("StatusPanel%1").arg(p));
    panels.push_back(panel->geometry());
    // Each panel ends within its parent even at this width.
    EXPECT_LE(panel->geometry().right(), panel->parentWidget()->width()) << p;
    // The whole text, even when cut short, then which database the board shows.
    EXPECT_EQ(panel->toolTip().section('\n', 0, 0), panel->text()) << p;
  }
  // Every pair of the five panels is checked, so no two overlap.
  for (std::size_t a = 0; a < panels.size(); ++a)
    for (std::size_t b = a + 1; b < panels.size(); ++b)
      EXPECT_FALSE(panels[a].intersects(panels[b])) << a << " and " << b;
  EXPECT_FALSE(child<QWidget>(*frmMain, "cbSearchName")
                   ->geometry()
                   .intersects(child<QWidget>(*frmMain, "btnFind")->geometry()));
}

namespace {
// The parts of a viewport that were painted, since the last take().
class PaintedRegion : public QObject {
 public:
  explicit PaintedRegion(QWidget& viewport) { viewport.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) m_region += static_cast<QPaintEvent*>(e)->region();
    // Only watches: returning false lets each paint event reach the viewport.
    return false;
  }
  // Answers the region gathered so far and empties it, so each take covers one stretch of time.
  QRegion take() { return std::exchange(m_region, QRegion()); }

 private:
  QRegion m_region;
};
}  // namespace

TEST_F(BackOnTheBoard, AJournalPassRepaintsTheChangedLineInViewAndNothingElse) {
  std::vector<int> users;
  // Forty users fill more than an 800x400 window holds, so some lines lie out of view; zero-padded
  // surnames keep them in index order.
  for (int i = 0; i < 40; ++i)
    users.push_back(
        insertUser(QString("U%1").arg(i), "F", QString("A%1").arg(i, 2, 10, QChar('0'))));
  start();
  frmMain->resize(800, 400);
  frmMain->show();
  QApplication::processEvents();
  auto* list = static_cast<StaffListView*>(userList(*frmMain));
  PaintedRegion painted(*list->viewport());
  // Drops what the first show painted.
  painted.take();

  // One line in view and one far below it change on another client.
  const int inView = users[2], below = users[39];
  StatusWriter writer(session().db());
  writer.write(inView, 3, kNow, at(0, 13, 0), true, "lunch");
  writer.write(below, 3, kNow, at(0, 13, 0), true, "lunch");
  frmMain->UpdateUserListDelta();
  QApplication::processEvents();

  const QModelIndex changed = lineOf(*frmMain, inView).index();
  ASSERT_TRUE(list->viewport()->rect().contains(list->visualRect(changed)));
  ASSERT_FALSE(
      list->viewport()->rect().intersects(list->visualRect(lineOf(*frmMain, below).index())));
  const QRegion region = painted.take();
  QRect line = list->visualRect(changed);
  line.setLeft(0);
  line.setRight(list->viewport()->width() - 1);
  // The expected region is the changed row across the full viewport width; anything more would
  // mean other rows were repainted too.
  EXPECT_EQ(region, QRegion(line));
  EXPECT_EQ(lineOf(*frmMain, inView)->text(1), "Lunch");
  // The line out of view is updated in the model although nothing of it was painted.
  EXPECT_EQ(lineOf(*frmMain, below)->text(1), "Lunch");
}
