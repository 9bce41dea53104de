/*
 * Checks how a status change travels from the board's buttons, menu handlers and status dialog
 * into the Users row and the StateDelta journal, once on each database engine. Each case calls
 * start(), fixes the time with Clock::setFixed where a return time is computed, triggers the
 * change, then waits on waitForStatusWrites before reading the row back with SQL. Dialog cases
 * queue a handler with onModal before the call that opens the dialog; the handler inspects and
 * edits the StatusDialog and returns the result code the dialog ends with. Values that each engine
 * stores in its own form are compared with either(...).
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>

#include "EngineFixture.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "gui/dialogs/StatusDialog.h"

class Status : public EngineBoardTest {
 protected:
  // Pastes the column name and user id straight into the SQL text and returns the single value as
  // text, so callers pass only the fixture's own column names and ids.
  QString row(const QString& column, int userId) {
    return text(QString("SELECT %1 FROM Users WHERE UserID = %2;").arg(column).arg(userId));
  }
  // The reference form of dynamic_cast throws std::bad_cast when the open modal is some other
  // dialog, so a wrong window fails the case instead of handing back a null.
  static StatusDialog& dialog(ModalDialog& f) { return dynamic_cast<StatusDialog&>(f); }
};

// Every TEST_P below runs once per engine; the error texts checked later show one run on SQLite
// and one on PostgreSQL.
INSTANTIATE_ON_BOTH_ENGINES(Status);

// State 2 opens no prompt, so clicking its button writes at once: at a fixed 10:00 the row gets
// OutTime 10:00, InTime 10:00 + 5 min = 10:05, an empty note, Available set, and a journal row
// carrying state 2.
TEST_P(Status, AStateWithoutAPromptIsWrittenAtOnceWithItsDefaultsAndJournalled) {
  start();
  // Seeding a note proves that a prompt-free state clears the previous note instead of keeping it.
  exec("UPDATE Users SET Note = 'old note' WHERE UserID = " + QString::number(localId) + ";");
  Clock::setFixed(QDateTime(QDate(2026, 3, 11), QTime(10, 0)));
  // The name is built as "ToolButton" + "2"; clicking the real widget also covers the wiring from
  // button to handler, not just UpdateStatus.
  child<QToolButton>(*frmMain, "ToolButton" + QString::number(1 + 1))
      ->click();  // "Back in 5" at 10:00, through the real button
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(row("Status", localId), "2");
  EXPECT_EQ(row("OutTime", localId), "2026-03-11 10:00:00");
  EXPECT_EQ(row("InTime", localId), "2026-03-11 10:05:00");
  EXPECT_EQ(row("Note", localId), "");
  // The flag reads back as -1 on one engine and true on the other, so both spellings are accepted.
  EXPECT_EQ(row("Available", localId), either("-1", "true"));
  EXPECT_EQ(
      scalar("SELECT StateID FROM StateDelta WHERE UserID = " + QString::number(localId) + ";"), 2);
  EXPECT_EQ(lineOf(*frmMain, localId)->text(1), "Back in 5");
  EXPECT_EQ(child<QLabel>(*frmMain, "lbLocalStatus")->text(), "Back in 5");

  frmMain->UpdateStatus(localId, 5);  // DND: 0 minutes, not available
  ASSERT_TRUE(waitForStatusWrites());
  // With zero minutes the return time collapses onto the leave time, whatever the clock reads.
  EXPECT_EQ(row("InTime", localId), row("OutTime", localId));
  EXPECT_EQ(row("Available", localId), either("0", "false"));
}

// The note carries apostrophes and a CR LF pair; it must come back unchanged from both the row and
// the journal, so the write cannot paste it unescaped into SQL.
TEST_P(Status, WriteStatusQuotesTheNoteAndWritesRowAndJournalTogether) {
  start();
  frmStatus->WriteStatus(localId, 3, QDateTime(QDate(2004, 10, 14), QTime(12, 0, 5)),
                         QDateTime(QDate(2004, 10, 15), QTime(0, 0)), true,
                         "Back after the dentist's\r\n'soon'");
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(row("Note", localId), "Back after the dentist's\r\n'soon'");
  // Midnight: the file keeps the date alone.
  EXPECT_EQ(row("InTime", localId), either("2004-10-15", "2004-10-15 00:00:00"));
  EXPECT_EQ(text("SELECT Note FROM StateDelta;"), "Back after the dentist's\r\n'soon'");

  // Without a journal the status write is undone too: no client sees an untold change.
  // The failure is no busy file: the change is not tried again, and the user is told.
  exec("DROP TABLE StateDelta;");
  // With StateDelta dropped the journal insert fails, and the row update is undone with it: Status
  // stays at the 3 written above rather than becoming 5.
  frmStatus->WriteStatus(localId, 5, Clock::now(), Clock::now(), false, "x");
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(row("Status", localId), "3");
  // A board on a server also reads what the server pushed, and may find the journal gone.
  const QStringList told = promptTexts().filter("TfrmMain.UpdateStatus>");
  ASSERT_EQ(told.size(), 1) << promptTexts().join("\n---\n").toStdString();
  // A local board raises nothing else, so this single report is the only prompt.
  if (!onServer()) {
    EXPECT_EQ(prompts().size(), 1u);
  }
  // The chain runs UpdateStatus, then SetDelta, then the engine's own error text, showing where
  // the write broke.
  EXPECT_TRUE(told[0].contains(
      "Message = TfrmMain.UpdateStatus>TfrmMain.SetDelta>" +
      either("no such table: StateDelta", "ERROR:  relation \"statedelta\" does not exist")))
      << told[0].toStdString();
}

// With LunchMin 45 and the clock at 12:00, state 3 proposes today at 12:00 + 45 min = 12:45 with
// the user available; the handler changes the note and the time to 13:00 before OK, so the row
// must hold 13:00 and the edited note, not the proposal.
TEST_P(Status, APromptingStateOpensTheDialogWithTheProposalAndOkWritesIt) {
  start();
  exec("UPDATE Users SET LunchMin = 45, Phone = '201' WHERE UserID = " + QString::number(localId) +
       ";");
  Clock::setFixed(QDateTime(QDate(2026, 3, 13), QTime(12, 0)));
  onModal([](ModalDialog& f) {
    StatusDialog& d = dialog(f);
    EXPECT_TRUE(d.isEditMode());
    EXPECT_EQ(child<QLabel>(d, "labStatus")->text(), "Lunch");
    EXPECT_EQ(child<QDateEdit>(d, "BackDate")->date(), QDate(2026, 3, 13));
    EXPECT_EQ(child<QTimeEdit>(d, "BackTime")->time(), QTime(12, 45));
    EXPECT_TRUE(child<QCheckBox>(d, "cbAvailable")->isChecked());
    EXPECT_FALSE(child<QPushButton>(d, "btnOK")->isHidden());
    EXPECT_EQ(child<QPushButton>(d, "btnCancel")->text(), "&Cancel");
    EXPECT_EQ(child<QLabel>(d, "labPhone")->text(), "201");
    // The title is built as "Surname, First name (ACCOUNT)".
    EXPECT_EQ(d.windowTitle(), "Ter, Tess (TESTER)");
    child<QPlainTextEdit>(d, "memNote")->setPlainText("Canteen");
    child<QTimeEdit>(d, "BackTime")->setTime(QTime(13, 0));
    d.btnOKClick();
    return int(QDialog::Accepted);
  });
  frmMain->UpdateStatus(localId, 3);
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(row("Status", localId), "3");
  EXPECT_EQ(row("InTime", localId), "2026-03-13 13:00:00");
  EXPECT_EQ(row("Note", localId), "Canteen");
  // The shared dialog leaves edit mode after OK, so its next opening starts afresh.
  EXPECT_FALSE(frmStatus->isEditMode());

  // "Home" on a Friday evening proposes Monday at the start of work; Cancel writes nothing.
  Clock::setFixed(QDateTime(QDate(2026, 3, 13), QTime(17, 0)));
  // 13 March 2026 is a Friday, so "Home" at 17:00 proposes Monday the 16th at the user's work
  // start; only the time of day in WorkStartTime, 09:00, shows up in the proposal.
  exec("UPDATE Users SET WorkStartTime = '1899-12-30 09:00:00' WHERE UserID = " +
       QString::number(localId) + ";");
  onModal([](ModalDialog& f) {
    EXPECT_EQ(
        QDateTime(child<QDateEdit>(f, "BackDate")->date(), child<QTimeEdit>(f, "BackTime")->time()),
        QDateTime(QDate(2026, 3, 16), QTime(9, 0)));
    return int(QDialog::Rejected);
  });
  // The journal length is read first so the Cancel below can be shown to add no row.
  const qint64 journal = scalar("SELECT COUNT(*) FROM StateDelta;");
  frmMain->UpdateStatus(localId, 4);
  ASSERT_TRUE(waitForStatusWrites());
  // Cancel leaves the Lunch written earlier in place.
  EXPECT_EQ(row("Status", localId), "3");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM StateDelta;"), journal);
  expectNoPendingScripts();
}

// State 77 is not in the States catalogue, so UpdateStatus throws before any write; FAIL() catches
// a call that returns normally, and the message chains the method names with ">" ahead of the
// reason.
TEST_P(Status, AStateMissingFromTheCatalogueWritesNothingAndReportsTheChain) {
  start();
  try {
    frmMain->UpdateStatus(localId, 77);
    FAIL();
  } catch (const AppError& e) {
    EXPECT_EQ(e.message(),
              "TfrmMain.UpdateStatus>TfrmMain.GetStateInfoAsTState>StateID : 77 not found.");
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM StateDelta;"), 0);
}

// The colleague's line is selected in every case and the sender's tag asks for state 5. Only an
// administrator using the menu changes the colleague; the status-change handler sets the local
// user's own status, and so does the menu for an ordinary user.
TEST_P(Status, WhoseStatusTheCommandsSet) {
  const int colleague = insertUser("COLL", "Col", "League");
  struct Case {
    bool admin;
    bool viaMenu;
    bool colleagueChanged;
  } cases[] = {
      {true, false, false}, {true, true, true}, {false, false, false}, {false, true, false}};
  for (const auto& c : cases) {
    // windows_ is empty only on the first pass, so the board starts once and later cases only flip
    // the session's administrator flag.
    if (!windows_) start(c.admin);
    session().setAdministrator(c.admin);
    // Every user goes back to state 1 so each case starts from the same rows.
    exec("UPDATE Users SET Status = 1;");
    userList(*frmMain)->setCurrentIndex(lineOf(*frmMain, colleague).index());
    ASSERT_EQ(frmMain->session().selectedUserId(), colleague);
    // The handlers take the wanted state from the sender's "tag" property, as from a clicked
    // button or menu entry.
    QObject source;
    source.setProperty("tag", 5);
    if (c.viaMenu)
      frmMain->StatusMenuClick(&source);
    else
      frmMain->StatusChangeClick(&source);
    ASSERT_TRUE(waitForStatusWrites());
    // Streaming the two flags names the failing case in the output.
    EXPECT_EQ(row("Status", colleague), c.colleagueChanged ? "5" : "1") << c.admin << c.viaMenu;
    EXPECT_EQ(row("Status", localId), c.colleagueChanged ? "1" : "5") << c.admin << c.viaMenu;
  }
}

// One user has state 2 with a note; the other has state 99, which the catalogue lacks. An
// administrator sees the first read-only with Edit offered, and editing keeps state 2 while
// replacing the note. An ordinary user sees the unknown state as "UNKNOWN", with no leave time and
// no Edit.
TEST_P(Status, TheViewShowsTheStatusAndOnlyAnAdministratorMayEdit) {
  const int anna = insertUser("ASMITH", "Anna", "Smith", false, 2, "Post office");
  const int lost = insertUser("LOST", "Lou", "Lost", false, 99, "somewhere");
  exec(QString("UPDATE Users SET Available = FALSE, OutTime = '2026-03-11 09:50:00', InTime = "
               "'2026-03-11 09:55:00' "
               "WHERE UserID = %1;")
           .arg(anna));
  start(true);
  userList(*frmMain)->setCurrentIndex(lineOf(*frmMain, anna).index());
  onModal([](ModalDialog& f) {
    StatusDialog& d = dialog(f);
    EXPECT_EQ(d.windowTitle(), "Smith, Anna (ASMITH)");
    EXPECT_EQ(child<QLabel>(d, "labStatus")->text(), "Back in 5");
    EXPECT_EQ(child<QPlainTextEdit>(d, "memNote")->toPlainText(), "Post office");
    EXPECT_TRUE(child<QPlainTextEdit>(d, "memNote")->isReadOnly());
    EXPECT_EQ(child<QLabel>(d, "labAvailable")->text(), "Unvailable for Contact");
    EXPECT_TRUE(child<QPushButton>(d, "btnOK")->isHidden());
    EXPECT_FALSE(child<QPushButton>(d, "btnEdit")->isHidden());
    EXPECT_EQ(child<QPushButton>(d, "btnCancel")->text(), "&Close");
    // The return time shown comes from the row's InTime, 09:55.
    EXPECT_TRUE(child<QLabel>(d, "labTimeBack")->text().contains("09:55"));
    // The time is only shown: no Alt key leads nowhere.
    EXPECT_EQ(child<QLabel>(d, "labDueBackCaption")->text(), "Due Back :");
    // The administrator edits the present status: same state, new note and time.
    d.btnEditClick();
    // After Edit the OK button appears, the caption gains its Alt key, and the time editor starts
    // from the row's InTime.
    EXPECT_FALSE(child<QPushButton>(d, "btnOK")->isHidden());
    EXPECT_EQ(child<QLabel>(d, "labDueBackCaption")->text(), "&Due Back :");
    EXPECT_EQ(child<QTimeEdit>(d, "BackTime")->time(), QTime(9, 55));
    child<QPlainTextEdit>(d, "memNote")->setPlainText("Post office, then bank");
    d.btnOKClick();
    return int(QDialog::Accepted);
  });
  frmMain->UserListKeyPress(13);  // Enter on the line
  ASSERT_TRUE(waitForStatusWrites());
  EXPECT_EQ(text(QString("SELECT Note FROM Users WHERE UserID = %1;").arg(anna)),
            "Post office, then bank");
  EXPECT_EQ(text(QString("SELECT Status FROM Users WHERE UserID = %1;").arg(anna)), "2");
  // The board's line is refreshed with the new note in its third column.
  EXPECT_EQ(lineOf(*frmMain, anna)->text(2), "Post office, then bank");

  // Administrator rights are dropped for the session only; the view below must then hide Edit.
  session().setAdministrator(false);
  userList(*frmMain)->setCurrentIndex(lineOf(*frmMain, lost).index());
  onModal([](ModalDialog& f) {
    StatusDialog& d = dialog(f);
    EXPECT_EQ(child<QLabel>(d, "labStatus")->text(), "UNKNOWN");
    EXPECT_TRUE(child<QLabel>(d, "labOutTime")->text().isEmpty());
    EXPECT_TRUE(child<QPushButton>(d, "btnEdit")->isHidden());
    return int(QDialog::Rejected);
  });
  // The double click opens the same view; closing it writes nothing and raises no prompt.
  frmMain->UserListDblClick();
  expectNoPendingScripts();
  EXPECT_TRUE(prompts().empty());
}
