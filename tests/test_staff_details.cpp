/*
 * Drives the staff details dialog through read-only, editable and registration showings, then
 * checks what reached the Users table. The fixture builds a test database with an administrator
 * and a colleague, points the main window's session at it and keeps the shared details dialog in
 * d. show() prepares that dialog for one user, queues a handler for the next modal dialog and runs
 * the dialog modally, so the handler acts as the user while the dialog is open. d is reused across
 * showings, so several tests check that state from one showing does not carry into the next.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>

#include "Fixture.h"
#include "gui/dialogs/StaffDetailsDialog.h"
#include "gui/main/BoardWindow.h"

class StaffDetailsTest : public PelloraTest {
 protected:
  void SetUp() override {
    PelloraTest::SetUp();
    createTestDatabase(path("board.QDB"));
    // The ids returned by insertUser are kept so tests can show either record and select its row
    // by UserID.
    adminId = insertUser("ADMIN", "Ada", "Admin", true);
    colleagueId = insertUser("COLL", "Col", "League");
    createForms();
    // The location is set through frmMain, which is used only after createForms, so this step must
    // follow it.
    frmMain->session().db().setLocation(path("board.QDB"));
    d = frmStaffDetailUpdate;
  }
  // Shows the details of `id` as "User Details" would, then runs `answer` in the dialog.
  int show(int id, bool allowEdit, const std::function<int(StaffDetailsDialog&)>& answerWith) {
    // prepare loads the record and sets the mode before the modal run; the handler is queued
    // before exec so it runs while the dialog is up. The reference dynamic_cast throws
    // std::bad_cast if some other modal dialog comes first.
    d->prepare(id, allowEdit);
    onModal(
        [answerWith](ModalDialog& f) { return answerWith(dynamic_cast<StaffDetailsDialog&>(f)); });
    // The dialog's result is whatever the handler returned, so each test picks Accepted or
    // Rejected itself.
    return Modal::exec(*d);
  }
  int adminId = 0, colleagueId = 0;
  StaffDetailsDialog* d = nullptr;
};

TEST_F(StaffDetailsTest, ReadOnlyShowingShowsEveryFieldAsTextToCopyAndSavesNothing) {
  show(colleagueId, false, [](StaffDetailsDialog& f) {
    EXPECT_EQ(child<QLineEdit>(f, "edtFName")->text(), "Col");
    // Every text field alike: not greyed out, not editable, its text selectable.
    for (const char* name : {"edtAccountName", "edtFName", "edtLName", "edtEmailAddress",
                             "edtPhone", "edtMobile", "edtFAX"}) {
      auto* e = child<QLineEdit>(f, name);
      EXPECT_TRUE(e->isEnabled()) << name;
      EXPECT_TRUE(e->isReadOnly()) << name;
      // Typing into a read-only line edit must leave its text unchanged, while selectAll must
      // still cover the whole text so it can be copied.
      QTest::keyClicks(e, "typed");
      EXPECT_FALSE(e->text().contains("typed")) << name;
      e->selectAll();
      EXPECT_EQ(e->selectedText(), e->text()) << name;
    }
    EXPECT_TRUE(child<QPlainTextEdit>(f, "memLocation")->isEnabled());
    EXPECT_TRUE(child<QPlainTextEdit>(f, "memLocation")->isReadOnly());
    EXPECT_TRUE(child<QSpinBox>(f, "seLunch")->isReadOnly());
    EXPECT_TRUE(child<QTimeEdit>(f, "dpStartTime")->isReadOnly());
    // QCheckBox has no read-only mode, so check boxes are disabled instead of made read-only.
    for (const char* name : {"cbAdministrator", "cbMon"})
      EXPECT_FALSE(child<QCheckBox>(f, name)->isEnabled()) << name;
    f.btnOKClick();
    return int(QDialog::Accepted);
  });
  // OK in a read-only showing must write nothing: the stored first name is unchanged and the email
  // is still the empty value it was inserted with.
  EXPECT_EQ(text("SELECT FName FROM Users WHERE AccountName = 'COLL';"), "Col");
  EXPECT_EQ(text("SELECT EmailAddress FROM Users WHERE AccountName = 'COLL';"), "");
}

TEST_F(StaffDetailsTest, OpensShowingEveryFieldWithoutScrolling) {
  show(colleagueId, true, [](StaffDetailsDialog& f) {
    // The dialog is shown and events are processed so the layout reaches its final size before the
    // scroll bars' visibility is read.
    f.show();
    QApplication::processEvents();
    const auto* scroll = child<QScrollArea>(f, "detailsScroll");
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    f.hide();
    return int(QDialog::Rejected);
  });
}

TEST_F(StaffDetailsTest, AnEditableShowingSavesEveryFieldAndKeepsTheAdministratorFlag) {
  session().setAdministrator(false);  // a user editing their own record
  show(adminId, true, [](StaffDetailsDialog& f) {
    // The box is hidden from a non-administrator yet still checked, and the Administrator column
    // stays 1 after saving, so a hidden box must not clear the flag.
    EXPECT_TRUE(child<QCheckBox>(f, "cbAdministrator")->isHidden());
    EXPECT_TRUE(child<QCheckBox>(f, "cbAdministrator")->isChecked());
    // The apostrophe checks that the value is quoted correctly on its way into SQL.
    child<QLineEdit>(f, "edtFName")->setText("Ad'a");
    child<QLineEdit>(f, "edtLName")->clear();  // an empty last name takes the account name
    child<QLineEdit>(f, "edtEmailAddress")->setText("ada@example.org");
    child<QPlainTextEdit>(f, "memLocation")->setPlainText("Floor 2\nRoom 7");
    child<QCheckBox>(f, "cbSat")->setChecked(true);
    child<QCheckBox>(f, "cbMon")->setChecked(false);
    child<QTimeEdit>(f, "dpStartTime")->setTime(QTime(7, 30));
    child<QSpinBox>(f, "seLunch")->setValue(25);
    f.btnOKClick();
    return int(QDialog::Accepted);
  });
  const QString row = "FROM Users WHERE UserID = " + QString::number(adminId) + ";";
  EXPECT_EQ(text("SELECT FName " + row), "Ad'a");
  // The cleared last name is stored as the account name, which is what the fixture inserted for
  // this user.
  EXPECT_EQ(text("SELECT LName " + row), "ADMIN");
  EXPECT_EQ(text("SELECT EmailAddress " + row), "ada@example.org");
  // The dialog's LF line break is written as CR LF.
  EXPECT_EQ(text("SELECT Location " + row), "Floor 2\r\nRoom 7");  // the file keeps CR LF
  EXPECT_EQ(scalar("SELECT Sat " + row), 1);
  EXPECT_EQ(scalar("SELECT Mon " + row), 0);
  // Only the time part reflects the edit: 07:30 is stored with a fixed day part.
  EXPECT_EQ(text("SELECT WorkStartTime " + row), "1899-12-30 07:30:00");
  EXPECT_EQ(scalar("SELECT LunchMin " + row), 25);
  EXPECT_EQ(scalar("SELECT Administrator " + row), 1);
  // Two rows remain, so saving updates the existing record instead of inserting one.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Users;"), 2);
}

TEST_F(StaffDetailsTest, AnAdministratorSeesTheBoxAndFlagsClearOnEveryClose) {
  session().setAdministrator(true);
  show(colleagueId, true, [](StaffDetailsDialog& f) {
    EXPECT_FALSE(child<QCheckBox>(f, "cbAdministrator")->isHidden());
    EXPECT_TRUE(child<QCheckBox>(f, "cbAdministrator")->isEnabled());
    return int(QDialog::Rejected);  // the window's close box
  });
  // Cancelling through the close box must still clear all three flags, or the next showing would
  // start in edit or registration mode.
  EXPECT_FALSE(d->allowEdit() || d->isNewUser() || d->isFirstUser());

  // A registration closed with the close box leaves no flag for the next showing.
  d->prepareRegistration("COLL", true);
  // The registration is closed with the close box; the next showing of the same colleague must
  // then update that row, shown by the count staying at 2 and Phone becoming 999.
  show(colleagueId, true, [](StaffDetailsDialog&) { return int(QDialog::Rejected); });
  show(colleagueId, true, [](StaffDetailsDialog& f) {
    child<QLineEdit>(f, "edtPhone")->setText("999");
    f.btnOKClick();
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Users;"), 2);
  EXPECT_EQ(text("SELECT Phone FROM Users WHERE AccountName = 'COLL';"), "999");
}

TEST_F(StaffDetailsTest, RegistrationKeepsTheAccountNameEvenAfterAnotherShowing) {
  // The dialog still holds a colleague's id, and an administrator's view of the box,
  // from an earlier showing.
  session().setAdministrator(true);
  // This earlier showing leaves the colleague's id and an administrator's view of the box in d,
  // which the registration below must not reuse.
  show(colleagueId, true, [](StaffDetailsDialog&) { return int(QDialog::Rejected); });
  session().setAdministrator(false);
  // With two users already on record, the new user is not the first one, so the row is written
  // with Administrator 0.
  session().setUserCount(2);
  onModal([](ModalDialog& f) {
    auto& s = dynamic_cast<StaffDetailsDialog&>(f);
    EXPECT_TRUE(child<QCheckBox>(s, "cbAdministrator")->isHidden());
    EXPECT_EQ(child<QLineEdit>(s, "edtAccountName")->text(), "O'HARA");
    EXPECT_EQ(child<QLineEdit>(s, "edtFName")->text(), "");
    // A new registration starts with the account name filled in, an empty first name and a
    // 60-minute lunch.
    EXPECT_EQ(child<QSpinBox>(s, "seLunch")->value(), 60);
    child<QLineEdit>(s, "edtFName")->setText("Oona");
    // A registration without a last name is refused; the window stays open.
    EXPECT_FALSE(s.btnOKClick());
    child<QLineEdit>(s, "edtLName")->setText("  ");
    EXPECT_FALSE(s.btnOKClick());
    child<QLineEdit>(s, "edtLName")->setText("O'Hara");
    EXPECT_TRUE(s.btnOKClick());
    return int(QDialog::Accepted);
  });
  frmMain->RegisterNewUser("O'HARA");
  EXPECT_EQ(
      promptTexts(),
      QStringList(2,
                  "Please enter your first name and your last name; colleagues find you by them."));
  EXPECT_EQ(
      scalar("SELECT COUNT(*) FROM Users WHERE AccountName = 'O''HARA' AND Administrator = 0;"), 1);
  EXPECT_EQ(text("SELECT LName FROM Users WHERE AccountName = 'O''HARA';"), "O'Hara");
  // Registration also adds the new user to group 0.
  EXPECT_EQ(
      scalar("SELECT COUNT(*) FROM GroupMembers JOIN Users ON (Users.UserID = GroupMembers.UserID) "
             "WHERE AccountName = 'O''HARA' AND GroupID = 0;"),
      1);
  EXPECT_TRUE(frmMain->session().staff().userExists("O'HARA"));
  // The colleague held from the earlier showing keeps its own first name.
  EXPECT_EQ(text("SELECT FName FROM Users WHERE AccountName = 'COLL';"), "Col");
}
