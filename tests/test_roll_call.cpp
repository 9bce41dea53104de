// The roll call: who is listed and where, the ticks and counts, the window, and the sheet
// on paper (a PDF read back with poppler's tools).
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <set>

#include "EngineFixture.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "core/platform/DateTimeText.h"
#include "core/rollcall/OffSiteStates.h"
#include "core/rollcall/RollCallFilter.h"
#include "core/rollcall/RollCallModel.h"
#include "core/sql/SqlDatabase.h"
#include "core/staff/StateCatalogue.h"
#include "gui/dialogs/RollCallSheet.h"
#include "gui/dialogs/RollCallWindow.h"

namespace {
// "Sales: Fox, Fay (In) | Everyone: Cole, Cy (DND)": a list as one line to compare whole.
QString outline(const RollCallList& list) {
  QStringList groups;
  for (const RollCallGroup& g : list.groups) {
    QStringList people;
    for (const RollCallPerson& p : g.people)
      people << p.name + QStringLiteral(" (") + p.state + QStringLiteral(")");
    groups << g.name + QStringLiteral(": ") + people.join(QStringLiteral("; "));
  }
  return groups.join(QStringLiteral(" | "));
}

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
  EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": "
                             << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QString& pdf) {
  return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

int pdfPages(const QString& pdf) {
  const QString info = run(QStringLiteral("pdfinfo"), {pdf});
  for (const QString& line : info.split(QLatin1Char('\n')))
    if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
  return -1;
}

QString artefact(const QString& name) {
  QDir().mkpath(QStringLiteral(PELLORA_ARTEFACTS));
  return QDir(QStringLiteral(PELLORA_ARTEFACTS)).filePath(name);
}

// A picture of the PDF's first page, kept as `name`.png among the test's artefacts.
void keepFirstPage(const QString& pdf, const QString& name) {
  run(QStringLiteral("pdftoppm"),
      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"),
       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
       QStringLiteral("-singlefile"), pdf, artefact(name)});
  EXPECT_TRUE(QFile::exists(artefact(name + QStringLiteral(".png"))));
}
}  // namespace

class RollCallTest : public EngineBoardTest {
 protected:
  int addGroup(const QString& name) {
    exec(QStringLiteral("INSERT INTO Groups (GroupName) VALUES ('%1');").arg(name));
    return static_cast<int>(scalar(QStringLiteral("SELECT MAX(GroupID) FROM Groups;")));
  }
  void join(int user, int group) {
    exec(QStringLiteral("INSERT INTO GroupMembers (GroupID,UserID) VALUES(%1,%2);")
             .arg(group)
             .arg(user));
  }
  void setStatus(int user, int status) {
    exec(QStringLiteral("UPDATE Users SET Status = %1 WHERE UserID = %2;").arg(status).arg(user));
  }
  // As offices that send people out for lunch choose it: Lunch and Home are off site.
  void lunchIsOffSite() {
    SqlDatabase owner;
    owner.setLocation(setupLocation());
    OffSiteStates(owner).write({3, 4});
  }
  RollCallList read() {
    SqlDatabase db;
    db.setLocation(dbLocation());
    return ReadRollCall(db, Clock::now());
  }
  // An office: states 1 In, 3 Lunch, 4 Home, 5 DND; 99 is in no catalogue.
  void office() {
    sales = addGroup(QStringLiteral("Sales"));
    admin = addGroup(QStringLiteral("admin"));  // sorts before Sales in any letter case
    ann = insertUser("ANN", "Ann", "Adams", false, 1);
    join(ann, sales);
    join(ann, admin);
    bob = insertUser("BOB", "Bob", "Brown", false, 3);
    join(bob, sales);
    cy = insertUser("CY", "Cy", "Cole", false, 5);
    di = insertUser("DI", "Di", "Dunn", false, 99);
    ed = insertUser("ED", "Ed", "Eve", false, 4);
    fay = insertUser("FAY", "Fay", "Fox", false, 1);
    join(fay, sales);
    exec(QStringLiteral("UPDATE Users SET Phone = '4711' WHERE UserID = %1;").arg(fay));
  }
  // The database can no longer be read: the file is replaced by something that is no
  // database; the server refuses connections to it and ends those it had.
  void breakDatabase() {
    if (onServer()) {
      broken_ = true;
      PgTestDatabase::admin("ALTER DATABASE " + server_->name() + " ALLOW_CONNECTIONS false");
      PgTestDatabase::admin(
          "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" +
          server_->name() + "' AND pid <> pg_backend_pid()");
      return;
    }
    ASSERT_TRUE(QFile::remove(dbLocation()));
    QFile broken(dbLocation());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(4096, 'x'));
  }
  void TearDown() override {
    if (broken_)
      PgTestDatabase::admin("ALTER DATABASE " + server_->name() + " ALLOW_CONNECTIONS true");
    EngineBoardTest::TearDown();
  }
  bool broken_ = false;
  int sales = 0, admin = 0, ann = 0, bob = 0, cy = 0, di = 0, ed = 0, fay = 0;
};

INSTANTIATE_ON_BOTH_ENGINES(RollCallTest);

TEST_P(RollCallTest, ListsEveryoneOnSiteOnceUnderTheirFirstGroupByName) {
  office();
  const RollCallList list = read();
  // Home is off site; lunch may be in the canteen, and an unknown state may be anything.
  EXPECT_EQ(outline(list),
            "admin: Adams, Ann (In) | Sales: Brown, Bob (Lunch); Fox, Fay (In) | "
            "Everyone: Cole, Cy (DND); Dunn, Di (Unknown)");
  EXPECT_EQ(list.count(), 5);
  EXPECT_EQ(list.taken, Clock::now());
  ASSERT_EQ(list.groups.size(), 3u);
  EXPECT_EQ(list.groups[1].people[1].phone, "4711");
  EXPECT_EQ(list.groups[2].groupId, 0);
}

// Which states are off site is the administrators' choice, the same for every warden; a
// database that holds none (one made by an earlier version among them) goes by the names.
TEST_P(RollCallTest, TheOffSiteStatesAreAnAdministratorsChoiceKeptInTheDatabase) {
  office();
  insertUser("TESTER", "Tess", "Ter", true, 7);  // External Appointment
  SqlDatabase db;
  db.setLocation(dbLocation());
  StateCatalogue states;
  states.load(db);
  EXPECT_EQ(OffSiteStates::defaults(states), (std::set<int>{4, 7}));
  EXPECT_EQ(read().count(), 5);
  // Lunch away from the building, Home not: another client reads the same choice.
  OffSiteStates(db).write({3});
  EXPECT_EQ(OffSiteStates(db).read(states), std::set<int>{3});
  EXPECT_EQ(outline(read()),
            "admin: Adams, Ann (In) | Sales: Fox, Fay (In) | "
            "Everyone: Cole, Cy (DND); Dunn, Di (Unknown); Eve, Ed (Home); Ter, Tess "
            "(External Appointment)");
  // No state off site is a choice too: everyone is listed.
  OffSiteStates(db).write({});
  EXPECT_EQ(read().count(), 7);
  if (onServer()) {
    // Only an administrator chooses: an ordinary login is refused by the server.
    insertUser("ANNA", "Anna", "Berg");
    SqlDatabase anna;
    anna.setLocation(server_->uriAs("anna"));
    EXPECT_THROW(OffSiteStates(anna).write({4}), AppError);
    EXPECT_EQ(read().count(), 8);
  } else {
    // A file made before the choice existed: the names tell.
    exec("DROP TABLE RollCallOffSite;");
    EXPECT_EQ(read().count(), 5);
    OffSiteStates(db).write({4});
    EXPECT_EQ(read().count(), 6);
  }
}

// What a warden needs beside the name: the mobile number to call, and when the status was
// set, marked where that was before the day of the roll call.
TEST_P(RollCallTest, EachPersonComesWithTheirMobileAndWhenTheirStatusWasSet) {
  const int today = insertUser("TODAY", "To", "Day", false, 1);
  const int older = insertUser("OLDER", "Ol", "Der", false, 1);
  const int never = insertUser("NEVER", "Ne", "Ver", false, 1);
  exec(QString("UPDATE Users SET Mobile = '0770 1', OutTime = '2026-03-11 08:05:00' WHERE "
               "UserID = %1; UPDATE Users SET OutTime = '2026-03-10 17:30:00' WHERE UserID = %2; "
               "UPDATE Users SET OutTime = '1899-12-30 00:00:00' WHERE UserID = %3;")
           .arg(today)
           .arg(older)
           .arg(never));
  const RollCallList list = read();  // taken 2026-03-11 10:00
  ASSERT_EQ(list.groups.size(), 1u);
  std::map<int, RollCallPerson> by;
  for (const RollCallPerson& p : list.groups[0].people) by[p.userId] = p;
  EXPECT_EQ(by[today].mobile, "0770 1");
  EXPECT_FALSE(by[today].olderThanToday);
  EXPECT_EQ(RollCallSinceText(by[today]), "08:05");
  EXPECT_TRUE(by[older].olderThanToday);
  EXPECT_EQ(
      RollCallSinceText(by[older]),
      DateTimeText::toShortDisplay(QDateTime(QDate(2026, 3, 10), QTime(17, 30))) + " (not today)");
  EXPECT_TRUE(by[never].olderThanToday);
  EXPECT_EQ(RollCallSinceText(by[never]), "not known");
  RollCallModel model;
  model.showList(list);
  EXPECT_EQ(model.headerData(RollCallModel::Mobile, Qt::Horizontal).toString(), "Mobile");
  const QModelIndex first = model.index(0, 0, model.index(0, 0));
  EXPECT_EQ(first.siblingAtColumn(RollCallModel::Since).data(Qt::ToolTipRole).toString(),
            first.data(RollCallModel::UserIdRole).toInt() == today
                ? QString()
                : QString("Set before today: the least certain entry on the list."));
}

TEST_P(RollCallTest, TicksFollowPeopleAcrossATakingAgain) {
  office();
  lunchIsOffSite();
  RollCallModel model;
  model.showList(read());
  EXPECT_EQ(model.countText(), "0 of 4 accounted for");
  ASSERT_TRUE(model.setTicked(ann, true));
  ASSERT_TRUE(model.setTicked(cy, true));
  EXPECT_FALSE(model.setTicked(bob, true)) << "Bob is at lunch, not on the list";
  EXPECT_EQ(model.countText(), "2 of 4 accounted for");

  // Cy goes home, Bob comes back, Ann leaves the admin group: a new list.
  setStatus(cy, 4);
  setStatus(bob, 1);
  exec(QStringLiteral("DELETE FROM GroupMembers WHERE GroupID = %1;").arg(admin));
  model.showList(read());
  EXPECT_EQ(
      outline(model.list()),
      "Sales: Adams, Ann (In); Brown, Bob (In); Fox, Fay (In) | Everyone: Dunn, Di (Unknown)");
  EXPECT_TRUE(model.isTicked(ann));
  EXPECT_FALSE(model.isTicked(bob));
  EXPECT_FALSE(model.isTicked(cy));
  EXPECT_EQ(model.countText(), "1 of 4 accounted for");

  // Cy back in: the tick went with him when he left the list.
  setStatus(cy, 1);
  model.showList(read());
  EXPECT_FALSE(model.isTicked(cy));
  EXPECT_EQ(model.countText(), "1 of 5 accounted for");
}

TEST_P(RollCallTest, ChecksThroughTheFilterCountAndShowOnlyTheMissing) {
  office();
  lunchIsOffSite();
  RollCallModel model;
  RollCallFilter filter;
  filter.setSourceModel(&model);
  model.showList(read());
  auto shown = [&filter] {
    QStringList out;
    for (int g = 0; g < filter.rowCount(); ++g) {
      const QModelIndex group = filter.index(g, 0);
      QStringList people;
      for (int p = 0; p < filter.rowCount(group); ++p)
        people << filter.index(p, RollCallModel::Name, group).data().toString();
      out << group.data().toString() + QStringLiteral(": ") + people.join(QStringLiteral("; "));
    }
    return out.join(QStringLiteral(" | "));
  };
  const QString all = "admin: Adams, Ann | Sales: Fox, Fay | Everyone: Cole, Cy; Dunn, Di";
  EXPECT_EQ(shown(), all);

  // The check box of a line, as the view sets it.
  auto tick = [&filter](int group, int row) {
    const QModelIndex at = filter.index(row, RollCallModel::Name, filter.index(group, 0));
    ASSERT_TRUE(at.flags() & Qt::ItemIsUserCheckable);
    ASSERT_TRUE(filter.setData(at, Qt::Checked, Qt::CheckStateRole));
  };
  EXPECT_FALSE(filter.index(0, 0).flags() & Qt::ItemIsUserCheckable) << "a group has no box";
  tick(0, 0);  // Ann
  tick(2, 1);  // Di
  EXPECT_EQ(model.countText(), "2 of 4 accounted for");
  EXPECT_TRUE(model.isTicked(ann));
  EXPECT_TRUE(model.isTicked(di));

  filter.setOnlyMissing(true);
  EXPECT_EQ(shown(), "Sales: Fox, Fay | Everyone: Cole, Cy");
  tick(1, 0);  // Cy, while only the missing show: his line goes
  EXPECT_EQ(shown(), "Sales: Fox, Fay");
  EXPECT_EQ(model.countText(), "3 of 4 accounted for");
  filter.setOnlyMissing(false);
  EXPECT_EQ(shown(), all);
}

TEST_P(RollCallTest, FileRollCallListsTicksSavesAndPrintsTheSheet) {
  office();
  start();  // Tess Ter, In, in Everyone
  QAction* entry = action(*frmMain, "RollCall1");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->isEnabled());
  RollCallWindow& window = windows_->rollCall();
  bringToFront(*frmMain);
  QTest::keyClick(frmMain, Qt::Key_R, Qt::ControlModifier);
  EXPECT_TRUE(window.isVisible());
  ASSERT_TRUE(waitUntil([&] { return !window.isTaking(); }));
  auto label = [&window](const char* name) { return child<QLabel>(window, name)->text(); };
  const QString taken = DateTimeText::toDisplay(Clock::now());
  EXPECT_EQ(label("TakenLabel"), "Taken " + taken);
  EXPECT_FALSE(child<QLabel>(window, "OutOfDateLabel")->isVisible());
  EXPECT_TRUE(child<QPushButton>(window, "PrintButton")->isEnabled());
  EXPECT_TRUE(child<QPushButton>(window, "SavePdfButton")->isEnabled());
  EXPECT_EQ(label("CountLabel"), "0 of 6 accounted for");

  // Ticked on screen, ticked after Refresh; Bob back from lunch joins the list.
  auto* view = child<QTreeView>(window, "RollCallList");
  const QModelIndex annLine = view->model()->index(0, 0, view->model()->index(0, 0));
  ASSERT_EQ(annLine.data().toString(), "Adams, Ann");
  view->model()->setData(annLine, Qt::Checked, Qt::CheckStateRole);
  EXPECT_EQ(label("CountLabel"), "1 of 6 accounted for");
  setStatus(ed, 1);  // Ed is back from home
  child<QPushButton>(window, "RefreshButton")->click();
  ASSERT_TRUE(waitUntil([&] { return !window.isTaking(); }));
  EXPECT_EQ(label("CountLabel"), "1 of 7 accounted for");
  EXPECT_TRUE(window.model().isTicked(ann));
  EXPECT_TRUE(view->isExpanded(view->model()->index(1, 0))) << "groups stay open";
  window.grab().save(artefact(QStringLiteral("roll_call_window.png")));

  // Save as PDF: one page per group, every name listed on it.
  const QString pdf = path("roll call.pdf");
  onFileDialog(pdf);
  child<QPushButton>(window, "SavePdfButton")->click();
  ASSERT_TRUE(QFile::exists(pdf));
  EXPECT_EQ(pdfPages(pdf), 3);
  const QString text = pdfText(pdf);
  const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  ASSERT_EQ(pages.size(), 3);
  const QStringList expected[] = {{"admin", "Adams, Ann", "In", "Page 1 of 3"},
                                  {"Sales", "Brown, Bob", "Fox, Fay", "4711", "Page 2 of 3"},
                                  {"Everyone", "Cole, Cy", "DND", "Dunn, Di", "Unknown", "Eve, Ed",
                                   "Ter, Tess", "Page 3 of 3"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(pages[i].contains("Roll call")) << i;
    EXPECT_TRUE(pages[i].contains("Taken " + taken)) << i;
    EXPECT_FALSE(pages[i].contains("out of date")) << i;
    for (const QString& s : expected[i])
      EXPECT_TRUE(pages[i].contains(s)) << i << ": " << s.toStdString();
  }
  EXPECT_FALSE(text.contains("Home"));
  EXPECT_TRUE(text.contains("Mobile"));
  EXPECT_TRUE(text.contains("Since"));
  keepFirstPage(pdf, QStringLiteral("roll_call_sheet_page1"));

  // The file exists now: replacing it is asked first, and No keeps it.
  const QByteArray before = [&] {
    QFile f(pdf);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  onFileDialog(pdf);
  answer(MsgAnswer::No);
  child<QPushButton>(window, "SavePdfButton")->click();
  EXPECT_EQ(promptTexts().constLast(), pdf + " already exists.\r\nDo you want to replace it?");
  QFile kept(pdf);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), before);

  // Print: the system's dialog answered with a PDF printer; the same sheet comes out.
  const QString printed = path("printed.pdf");
  int dialogs = 0;
  Modal::setPrintHandler([&](QPrinter& printer) {
    ++dialogs;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    return true;
  });
  child<QPushButton>(window, "PrintButton")->click();
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(pdfPages(printed), 3);
  EXPECT_TRUE(pdfText(printed).contains("Ter, Tess"));
  // Cancelled: nothing is printed.
  QFile::remove(printed);
  Modal::setPrintHandler([](QPrinter&) { return false; });
  child<QPushButton>(window, "PrintButton")->click();
  EXPECT_FALSE(QFile::exists(printed));
  expectNoPendingScripts();
}

TEST_P(RollCallTest, TheNumbersToCallAreNeverCutAndALongNameWrapsOntoMoreLines) {
  office();
  const QString name = "Montgomery-Fairweather, Hubert Blaine Maximilian Alexander Reginald";
  exec(QStringLiteral("UPDATE Users SET Mobile = '+49 170 1234 5678', Phone = '030 1234 "
                      "5678' WHERE UserID = %1;"
                      "UPDATE Users SET Status = 6, FName = 'Hubert Blaine Maximilian Alexander "
                      "Reginald', LName = 'Montgomery-Fairweather' WHERE UserID = %2;")
           .arg(ann)
           .arg(fay));
  start();
  RollCallWindow& window = windows_->rollCall();
  window.openRollCall();
  ASSERT_TRUE(waitUntil([&] { return !window.isTaking(); }));
  const QString pdf = path("numbers.pdf");
  onFileDialog(pdf);
  window.saveSheet();
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains("+49 170 1234 5678")) << text.toStdString();
  EXPECT_TRUE(text.contains("030 1234 5678")) << text.toStdString();
  // A state wraps at its words, if at all.
  EXPECT_TRUE(QRegularExpression("Internal\\s+(\\S+\\s+)*Appointment").match(text).hasMatch())
      << text.toStdString();
  EXPECT_FALSE(text.contains(QChar(0x2026))) << "something was cut short:\n" << text.toStdString();
  // Every word of the long name is on the sheet, on the lines it wrapped onto.
  for (const QString& word : name.split(QRegularExpression("[ ,-]+"), Qt::SkipEmptyParts))
    EXPECT_TRUE(text.contains(word)) << word.toStdString();
  keepFirstPage(pdf, QStringLiteral("roll_call_sheet_long_entries"));
  window.close();
}

TEST_P(RollCallTest, AnAdministratorChoosesTheOffSiteStatesFromTheWindow) {
  office();
  start(true);
  RollCallWindow& window = windows_->rollCall();
  window.openRollCall();
  ASSERT_TRUE(waitUntil([&] { return !window.isTaking(); }));
  auto* button = child<QPushButton>(window, "OffSiteButton");
  EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(window.model().listed(), 6);
  onModal([](ModalDialog& d) {
    auto* states = child<QListWidget>(d, "OffSiteStates");
    QStringList ticked;
    for (int i = 0; i < states->count(); ++i)
      if (states->item(i)->checkState() == Qt::Checked) ticked << states->item(i)->text();
    EXPECT_EQ(ticked, QStringList({"Home", "External Appointment"}));
    states->item(2)->setCheckState(Qt::Checked);  // Lunch
    d.show();
    d.grab().save(artefact(QStringLiteral("roll_call_off_site_states.png")));
    d.hide();
    return int(QDialog::Accepted);
  });
  button->click();
  expectNoPendingScripts();
  ASSERT_TRUE(waitUntil([&] { return !window.isTaking(); }));
  EXPECT_EQ(window.model().listed(), 5);  // Bob at lunch is off site now
  window.close();
  // An ordinary user takes the list as chosen, and cannot choose.
  session().setAdministrator(false);
  window.openRollCall();
  ASSERT_TRUE(waitUntil([&] { return !window.isTaking(); }));
  EXPECT_FALSE(button->isVisible());
  EXPECT_EQ(window.model().listed(), 5);
  window.close();
}

TEST_P(RollCallTest, AClosedRollCallHoldsNoConnectionOfItsOwn) {
  if (!onServer()) GTEST_SKIP() << "a shared file takes no connections of a server";
  office();
  start();
  ASSERT_TRUE(waitUntil([&] { return frmMain->isListening(); }));
  const auto sessions = [&] {
    SqlDatabase db;
    db.setLocation(PgTestDatabase::uriOf("postgres"));
    std::set<QString> pids;
    for (const auto& row :
         db.engine()
             .query("SELECT pid FROM pg_stat_activity WHERE datname = '" + server_->name() + "'")
             .rows)
      pids.insert(row.value(0).toString());
    return pids;
  };
  const auto atRest = sessions();
  RollCallWindow& window = windows_->rollCall();
  window.openRollCall();
  ASSERT_TRUE(waitUntil([&] { return !window.isTaking(); }));
  std::set<QString> rollCalls;
  for (const QString& pid : sessions())
    if (!atRest.count(pid)) rollCalls.insert(pid);
  EXPECT_EQ(rollCalls.size(), 1u);
  window.close();
  EXPECT_TRUE(waitUntil([&] {
    const auto now = sessions();
    return std::none_of(rollCalls.begin(), rollCalls.end(),
                        [&](const QString& pid) { return now.count(pid) > 0; });
  })) << "the roll call's connection is still open";
  // Opened again, it reads through a connection of its own once more.
  window.openRollCall();
  ASSERT_TRUE(waitUntil([&] { return !window.isTaking(); }));
  EXPECT_EQ(window.model().listed(), 6);
  window.close();
}

TEST_P(RollCallTest, AListThatCannotBeTakenAgainKeepsTheOldOneMarkedOutOfDate) {
  office();
  start();
  frmMain->refreshTimer().stop();  // the board's own reading stays out of this
  RollCallWindow& window = windows_->rollCall();
  window.openRollCall();
  ASSERT_TRUE(waitUntil([&] { return !window.isTaking(); }));
  const QString taken = DateTimeText::toDisplay(Clock::now());
  window.model().setTicked(fay, true);

  // Later, the shared file is replaced by something that is no database.
  Clock::setFixed(Clock::now().addSecs(600));
  breakDatabase();
  window.takeRollCall();
  ASSERT_TRUE(waitUntil([&] { return !window.isTaking(); }));
  EXPECT_EQ(window.model().countText(), "1 of 6 accounted for");
  EXPECT_EQ(child<QLabel>(window, "TakenLabel")->text(), "Taken " + taken);
  auto* note = child<QLabel>(window, "OutOfDateLabel");
  EXPECT_FALSE(note->isHidden());
  EXPECT_TRUE(note->text().startsWith("Board out of date since " + taken + "\n"))
      << note->text().toStdString();

  const QString pdf = path("stale.pdf");
  onFileDialog(pdf);
  window.saveSheet();
  const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  ASSERT_EQ(pages.size(), 3);
  for (const QString& page : pages)
    EXPECT_TRUE(page.contains("Board out of date since " + taken)) << page.toStdString();
  keepFirstPage(pdf, QStringLiteral("roll_call_sheet_out_of_date"));
  window.grab().save(artefact(QStringLiteral("roll_call_window_out_of_date.png")));
  expectNoPendingScripts();
}

TEST_P(RollCallTest, AGroupLongerThanAPageRunsOnWithItsNameAndEveryPageIsNumbered) {
  exec(QStringLiteral(
      "INSERT INTO Users (AccountName,FName,LName,Status) "
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70) "
      "SELECT 'U' || i, 'First' || i, 'Person' || CASE WHEN i < 10 THEN '0' ELSE '' END || "
      "i, 1 FROM n;"));
  const RollCallList list = read();
  ASSERT_EQ(list.count(), 70);
  ASSERT_EQ(list.groups.size(), 1u);

  const QString pdf = path("long.pdf");
  int painted = 0;
  {
    QPdfWriter writer(pdf);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    painted = RollCallSheet{list, {}, QString()}.paint(writer);
  }
  EXPECT_GE(painted, 2);
  EXPECT_EQ(pdfPages(pdf), painted);
  const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  ASSERT_EQ(pages.size(), painted);
  for (int i = 0; i < painted; ++i) {
    EXPECT_TRUE(pages[i].contains(i == 0 ? "Everyone" : "Everyone (continued)")) << i;
    EXPECT_TRUE(pages[i].contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(painted))) << i;
  }
  // Every name once, in order, across the pages.
  const QString all = pages.join(QString());
  qsizetype at = 0;
  for (int i = 1; i <= 70; ++i) {
    const QString name = QStringLiteral("Person%1, First%2").arg(i, 2, 10, QLatin1Char('0')).arg(i);
    const qsizetype found = all.indexOf(name, at);
    ASSERT_GE(found, at) << name.toStdString();
    EXPECT_EQ(all.count(name), 1) << name.toStdString();
    at = found;
  }
}

TEST_P(RollCallTest, ABoardThatIsOutOfDateSaysSoAboveTheRollCall) {
  start();
  breakDatabase();
  // The board's timed refresh fails: the board says since when it is out of date.
  Clock::advanceMs(51000);
  ASSERT_TRUE(waitForTimedRefresh(*frmMain));
  const QString notice = child<QLabel>(*frmMain, "StatusNotice")->text();
  ASSERT_TRUE(notice.startsWith("Out of date since ")) << notice.toStdString();
  QString since = notice.mid(QStringLiteral("Out of date since ").size());
  // What follows the time says why: the database cannot be reached.
  if (const qsizetype why = since.indexOf(QStringLiteral(": ")); why > 0) since.truncate(why);

  // The roll call cannot be read either; it has the board's time to go by.
  RollCallWindow& window = windows_->rollCall();
  window.openRollCall();
  ASSERT_TRUE(waitUntil([&] { return !window.isTaking(); }));
  EXPECT_EQ(child<QLabel>(window, "TakenLabel")->text(), "The roll call could not be taken.");
  EXPECT_EQ(window.outOfDateSince(), since);
  EXPECT_TRUE(child<QLabel>(window, "OutOfDateLabel")
                  ->text()
                  .startsWith("Board out of date since " + since + "\n"));
  EXPECT_EQ(window.model().countText(), "0 of 0 accounted for");
  // No list was ever taken: no sheet can be made that would read as an empty building.
  EXPECT_FALSE(child<QPushButton>(window, "PrintButton")->isEnabled());
  EXPECT_FALSE(child<QPushButton>(window, "SavePdfButton")->isEnabled());
}
