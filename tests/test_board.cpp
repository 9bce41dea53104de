/*
 * Drives the main board window through the BoardTest fixture and checks what a user sees. It
 * covers the status toolbar built from the state catalogue, state lookups and their failures, and
 * the columns and status panels of each line. It also covers in-place list updates, rebuilds that
 * nest inside the window's event loop, and the selected user that commands act on. Data goes in
 * through SQL on the test file and comes back through the window's widgets and its model roles.
 */
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "BoardFixture.h"
#include "core/platform/AppError.h"

// Only visible actions count: the toolbar's buttons are hidden rather than removed when the
// catalogue has fewer entries than buttons.
class Board : public BoardTest {
 protected:
  QStringList visibleButtons() const {
    QStringList out;
    const auto* bar = child<QToolBar>(*frmMain, "ToolBar");
    for (QAction* a : bar->actions())
      if (a->isVisible()) out << qobject_cast<QToolButton*>(bar->widgetForAction(a))->text();
    return out;
  }
};

TEST_F(Board, TheToolbarShowsTheCatalogueInQueryOrder) {
  start();
  EXPECT_EQ(visibleButtons(), QStringList({"In", "Back in 5", "Lunch", "Home", "DND",
                                           "Internal Appointment", "External Appointment"}));
  // Buttons are named "ToolButton" plus an index; each carries its state's id in "tag" and its
  // picture in "imageIndex" as dynamic properties.
  EXPECT_EQ(
      child<QToolButton>(*frmMain, "ToolButton" + QString::number(2 + 1))->property("tag").toInt(),
      3);
  EXPECT_EQ(child<QToolButton>(*frmMain, "ToolButton" + QString::number(2 + 1))
                ->property("imageIndex")
                .toInt(),
            3);

  // Twenty states: the first fourteen get a button.
  QString sql;
  // Ids 8 to 20 add thirteen states to the seven already there, giving twenty; only fourteen
  // buttons exist, so the last visible one is S14 and S15 to S20 get none.
  for (int id = 8; id <= 20; ++id)
    sql += QString("INSERT INTO States (StateID, StateDescription, IconIndex) VALUES(%1,'S%1',8);")
               .arg(id);
  exec(sql);
  frmMain->GetStates();
  EXPECT_EQ(frmMain->session().states().states().size(), 20u);
  EXPECT_EQ(visibleButtons().size(), 14);
  EXPECT_EQ(visibleButtons().last(), "S14");

  // A name with "&" shows whole and gives its button no hidden Alt key.
  exec("UPDATE States SET StateDescription = 'R&D Meeting' WHERE StateID = 2;");
  frmMain->GetStates();
  const auto* rd = child<QToolButton>(*frmMain, "ToolButton2");
  // Doubling "&" makes the button show it literally instead of underlining the next letter; the
  // tooltip keeps the single "&", and no Alt mnemonic is left.
  EXPECT_EQ(rd->text(), "R&&D Meeting");
  EXPECT_EQ(rd->toolTip(), "R&D Meeting");
  EXPECT_TRUE(QKeySequence::mnemonic(rd->text()).isEmpty());

  // An empty catalogue hides every button and every status reads Unknown.
  exec("DELETE FROM States;");
  frmMain->GetStates();
  EXPECT_TRUE(visibleButtons().isEmpty());
  frmMain->UpdateUserListFull();
  EXPECT_EQ(lineAt(*frmMain, 0).text(1), "Unknown");
  EXPECT_EQ(lineAt(*frmMain, 0).data(0, BoardModel::IconIndexRole).toInt(), 0);
}

TEST_F(Board, LookUpsAnswerTheFirstEntryOrFailWithTheIdAndUnknownNeverFails) {
  start();
  try {
    // The strict lookup throws AppError naming the method and the missing id; the lenient
    // GetStateText below never throws and fills its out-parameters instead.
    frmMain->GetStateInfoAsTState(99);
    FAIL();
  } catch (const AppError& e) {
    EXPECT_EQ(e.message(), "TfrmMain.GetStateInfoAsTState>StateID : 99 not found.");
  }
  int image = -1;
  QString text;
  frmMain->GetStateText(99, image, text);
  EXPECT_EQ(text, "Unknown");
  EXPECT_EQ(image, 0);
  frmMain->GetStateText(4, image, text);
  EXPECT_EQ(text, "Home");
  EXPECT_EQ(image, 4);

  // A catalogue that cannot be read keeps the previous one and the toolbar.
  exec("ALTER TABLE States RENAME TO StatesGone;");
  try {
    frmMain->GetStates();
    FAIL();
  } catch (const AppError& e) {
    EXPECT_TRUE(e.message().startsWith("TfrmMain.GetStates>no such table: States"))
        << e.message().toStdString();
  }
  EXPECT_EQ(frmMain->session().states().states().size(), 7u);
  EXPECT_EQ(visibleButtons().size(), 7);
}

TEST_F(Board, LinesShowNameStatusNoteAndNumbersOrderedByLastName) {
  insertUser("ZED", "Zoe", "Zed", false, 3, "Canteen\r\nback at one");
  // State 42 is not in the catalogue, so the line reads "Unknown"; the note's lone CR is kept as
  // it is.
  insertUser("ADA", "Ada", "Able", false, 42, "O'Brien's\rdesk");  // a state the catalogue lacks
  // The trailing 5 puts this user in another group, so the caption list below leaves them out.
  insertUser("OUT", "Olaf", "Outside", false, 1, "", 5);           // another group
  exec("UPDATE Users SET Phone = '201', Mobile = '0770' WHERE AccountName = 'ZED';");
  start(true);
  // Captions are "Last, First", sorted by last name, and include the local user created by the
  // fixture.
  EXPECT_EQ(captions(*frmMain), QStringList({"Able, Ada", "Ter, Tess", "Zed, Zoe"}));
  const ShownLine zed = lineAt(*frmMain, 2);
  EXPECT_EQ(zed->text(1), "Lunch");
  // The stored CR LF shows as one blank; the note in the database is not changed.
  EXPECT_EQ(zed->text(2), "Canteen back at one");
  EXPECT_EQ(zed->text(3), "201");
  EXPECT_EQ(zed->text(4), "0770");
  EXPECT_EQ(zed->data(0, BoardModel::IconIndexRole).toInt(), 3);
  const ShownLine ada = lineAt(*frmMain, 0);
  EXPECT_EQ(ada->text(1), "Unknown");
  EXPECT_EQ(ada->text(2), "O'Brien's\rdesk");  // only CR LF pairs become blanks
  EXPECT_EQ(text("SELECT Note FROM Users WHERE AccountName = 'ADA';"),
            "O'Brien's\rdesk");  // stored unchanged

  EXPECT_EQ(panel(*frmMain, 0), "ADMIN");
  EXPECT_EQ(panel(*frmMain, 1), "TESTER");
  EXPECT_EQ(panel(*frmMain, 2), "Status : In");
  // Only the start of the time is fixed, so the test does not depend on the exact second of the
  // update.
  EXPECT_TRUE(panel(*frmMain, 3).startsWith("Last Update : 10:00:0"));
  EXPECT_EQ(panel(*frmMain, 4), "Count : 3");
  EXPECT_EQ(child<QLabel>(*frmMain, "lbLocalName")->text(), "Tess Ter");
  EXPECT_EQ(child<QLabel>(*frmMain, "lbLocalStatus")->text(), "In");
}

TEST_F(Board, TheListIsUpdatedInPlaceAndARebuildLetsNoOtherEventRun) {
  // 29 users plus the local user make 30 lines; the two-digit last names keep name order equal to
  // insertion order.
  for (int i = 0; i < 29; ++i)
    insertUser(QString("U%1").arg(i), "F", QString("L%1").arg(i, 2, 10, QChar('0')));
  start();
  ASSERT_EQ(lineCount(*frmMain), 30);
  // A persistent index survives only if the model updates rows in place; a rebuild by reset would
  // invalidate it rather than keep it at row 0.
  const QPersistentModelIndex first = lineAt(*frmMain, 0).index();
  exec(
      "DELETE FROM GroupMembers WHERE UserID IN (SELECT UserID FROM Users WHERE LName IN "
      "('L27','L28'));");
  frmMain->UpdateUserListFull();
  EXPECT_EQ(lineCount(*frmMain), 28);
  EXPECT_EQ(first.row(), 0);  // the same line, not a rebuilt one
  EXPECT_EQ(panel(*frmMain, 4), "Count : 28");

  // The window's events run while the board is read, never while the lines are filled: a
  // rebuild asked for meanwhile finds the lines whole and is read after the one under way,
  // so the board ends at the newest state.
  int nestedCount = -1;
  // The zero-delay timer fires while the outer rebuild is reading the board and processes events;
  // the nested rebuild must see the 28 whole lines, and its own result applies after the outer one
  // finishes.
  QTimer::singleShot(0, frmMain, [&] {
    exec("DELETE FROM GroupMembers WHERE UserID <> " + QString::number(localId) + ";");
    frmMain->UpdateUserListFull();
    nestedCount = lineCount(*frmMain);
  });
  frmMain->UpdateUserListFull();
  EXPECT_EQ(nestedCount, 28);
  // The nested request removed everyone but the local user, so the board settles at one line once
  // the queued rebuild has run.
  ASSERT_TRUE(waitUntil([&] { return lineCount(*frmMain) == 1; }));
  exec("DELETE FROM GroupMembers;");
  frmMain->UpdateUserListFull();
  EXPECT_EQ(lineCount(*frmMain), 0);
  EXPECT_EQ(panel(*frmMain, 4), "Count : 0");
}

TEST_F(Board, SelectingALineChoosesTheUserCommandsActOn) {
  const int other = insertUser("OTHER", "Otto", "Other");
  start();
  EXPECT_EQ(frmMain->session().selectedUserId(), localId);
  userList(*frmMain)->setCurrentIndex(lineOf(*frmMain, other).index());
  EXPECT_EQ(frmMain->session().selectedUserId(), other);
  // Refresh1 rebuilds the board and puts the selection back on the local user, so commands act on
  // oneself again.
  child<QAction>(*frmMain, "Refresh1")->trigger();
  EXPECT_EQ(frmMain->session().selectedUserId(), localId);
}
