#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

#include "Fixture.h"
#include "app/Forms.h"
#include "app/TfrmMain.h"
#include "gui/dialogs/TfrmStaffDetailUpdate.h"

class StaffDetails : public PelloraTest {
 protected:
  void SetUp() override {
    PelloraTest::SetUp();
    createTestDatabase(path("board.QDB"));
    adminId = insertUser("ADMIN", "Ada", "Admin", true);
    colleagueId = insertUser("COLL", "Col", "League");
    createForms();
    frmMain->DB.setFileName(path("board.QDB"));
    d = frmStaffDetailUpdate;
  }
  // Shows the details of `id` as "User Details" would, then runs `answer` in the dialog.
  int show(int id, bool allowEdit, const std::function<int(TfrmStaffDetailUpdate&)>& answerWith) {
    d->UserID = id;
    d->AllowEdit = allowEdit;
    onModal([answerWith](TModalForm& f) { return answerWith(dynamic_cast<TfrmStaffDetailUpdate&>(f)); });
    return Modal::exec(*d);
  }
  int adminId = 0, colleagueId = 0;
  TfrmStaffDetailUpdate* d = nullptr;
};

TEST_F(StaffDetails, ReadOnlyShowingLeavesOnlyTheEmailEnabledAndSavesNothing) {
  show(colleagueId, false, [](TfrmStaffDetailUpdate& f) {
    EXPECT_EQ(f.edtFName->text(), "Col");
    for (QWidget* w : std::initializer_list<QWidget*>{f.edtFName, f.edtLName, f.edtPhone, f.edtMobile, f.edtFAX,
                                                      f.memLocation, f.cbAdministrator, f.seLunch, f.dpStartTime,
                                                      f.cbMon, f.edtAccountName})
      EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(f.edtEmailAddress->isEnabled());
    f.edtEmailAddress->setText("typed@example.org");
    f.edtFName->setText("Changed");
    f.btnOKClick();
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(text("SELECT FName FROM Users WHERE AccountName = 'COLL';"), "Col");
  EXPECT_EQ(text("SELECT EmailAddress FROM Users WHERE AccountName = 'COLL';"), "");
}

TEST_F(StaffDetails, AnEditableShowingSavesEveryFieldAndKeepsTheAdministratorFlag) {
  frmMain->IsAdministrator = false;  // a user editing their own record
  show(adminId, true, [](TfrmStaffDetailUpdate& f) {
    EXPECT_TRUE(f.cbAdministrator->isHidden());
    EXPECT_TRUE(f.cbAdministrator->isChecked());
    f.edtFName->setText("Ad'a");
    f.edtLName->clear();  // an empty last name takes the account name
    f.edtEmailAddress->setText("ada@example.org");
    f.memLocation->setPlainText("Floor 2\nRoom 7");
    f.cbSat->setChecked(true);
    f.cbMon->setChecked(false);
    f.dpStartTime->setTime(QTime(7, 30));
    f.seLunch->setValue(25);
    f.btnOKClick();
    return int(QDialog::Accepted);
  });
  const QString row = "FROM Users WHERE UserID = " + QString::number(adminId) + ";";
  EXPECT_EQ(text("SELECT FName " + row), "Ad'a");
  EXPECT_EQ(text("SELECT LName " + row), "ADMIN");
  EXPECT_EQ(text("SELECT EmailAddress " + row), "ada@example.org");
  EXPECT_EQ(text("SELECT Location " + row), "Floor 2\nRoom 7");
  EXPECT_EQ(scalar("SELECT Sat " + row), 1);
  EXPECT_EQ(scalar("SELECT Mon " + row), 0);
  EXPECT_EQ(text("SELECT WorkStartTime " + row), "1899-12-30 07:30:00");
  EXPECT_EQ(scalar("SELECT LunchMin " + row), 25);
  EXPECT_EQ(scalar("SELECT Administrator " + row), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Users;"), 2);
}

TEST_F(StaffDetails, AnAdministratorSeesTheBoxAndFlagsClearOnEveryClose) {
  frmMain->IsAdministrator = true;
  show(colleagueId, true, [](TfrmStaffDetailUpdate& f) {
    EXPECT_FALSE(f.cbAdministrator->isHidden());
    EXPECT_TRUE(f.cbAdministrator->isEnabled());
    return int(QDialog::Rejected);  // the window's close box
  });
  EXPECT_FALSE(d->AllowEdit || d->NewUser || d->FirstUser);

  // A registration closed with the close box leaves no flag for the next showing.
  d->NewUser = true;
  d->FirstUser = true;
  show(colleagueId, true, [](TfrmStaffDetailUpdate&) { return int(QDialog::Rejected); });
  show(colleagueId, true, [](TfrmStaffDetailUpdate& f) {
    f.edtPhone->setText("999");
    f.btnOKClick();
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Users;"), 2);
  EXPECT_EQ(text("SELECT Phone FROM Users WHERE AccountName = 'COLL';"), "999");
}

TEST_F(StaffDetails, RegistrationKeepsTheAccountNameEvenAfterAnotherShowing) {
  // The dialog still holds a colleague's id, and an administrator's view of the box,
  // from an earlier showing.
  frmMain->IsAdministrator = true;
  show(colleagueId, true, [](TfrmStaffDetailUpdate&) { return int(QDialog::Rejected); });
  frmMain->IsAdministrator = false;
  frmMain->UserCount = 2;
  onModal([](TModalForm& f) {
    auto& s = dynamic_cast<TfrmStaffDetailUpdate&>(f);
    EXPECT_TRUE(s.cbAdministrator->isHidden());
    EXPECT_EQ(s.edtAccountName->text(), "O'HARA");
    EXPECT_EQ(s.edtFName->text(), "");
    EXPECT_EQ(s.seLunch->value(), 60);
    s.edtFName->setText("Oona");
    s.btnOKClick();
    return int(QDialog::Accepted);
  });
  frmMain->RegisterNewUser("O'HARA");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Users WHERE AccountName = 'O''HARA' AND Administrator = 0;"), 1);
  EXPECT_EQ(text("SELECT LName FROM Users WHERE AccountName = 'O''HARA';"), "O'HARA");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM GroupMembers JOIN Users ON (Users.UserID = GroupMembers.UserID) "
                   "WHERE AccountName = 'O''HARA' AND GroupID = 0;"),
            1);
  EXPECT_TRUE(frmMain->UserExists("O'HARA"));
  EXPECT_EQ(text("SELECT FName FROM Users WHERE AccountName = 'COLL';"), "Col");
}
