/*
 * Builds a form for one Users row: name and contact edits, a location memo, seven work-day boxes,
 * a start time and a lunch length. FormShow enables the fields by AllowEdit, loads the row for
 * UserID unless NewUser is set, and resets every field for a registration. OK fills an empty last
 * name and saves only when AllowEdit is set. SaveDetails appends or edits the row and, for a new
 * account, adds it to group 0 inside one transaction. Every way out clears AllowEdit, NewUser and
 * FirstUser, so the caller must set them again before each showing.
 */
#include "gui/dialogs/TfrmStaffDetailUpdate.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <climits>

#include "app/TfrmMain.h"
#include "core/platform/AppError.h"
#include "core/platform/DateTimeText.h"
#include "gui/seams/Failures.h"
#include "core/sql/SqlRowEditor.h"
#include "core/sql/SqlTransaction.h"

TfrmStaffDetailUpdate::TfrmStaffDetailUpdate(TfrmMain* main) : TModalForm(main), main_(main), userQuery_(main->DB) {
  setWindowTitle(QStringLiteral("Staff member details"));
  auto* column = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  edtAccountName = new QLineEdit(this);
  // The account name is never editable here; FormShow disables it again on every showing.
  edtAccountName->setEnabled(false);
  edtAccountName->setReadOnly(true);
  edtFName = new QLineEdit(this);
  edtLName = new QLineEdit(this);
  edtEmailAddress = new QLineEdit(this);
  edtPhone = new QLineEdit(this);
  edtMobile = new QLineEdit(this);
  edtFAX = new QLineEdit(this);
  memLocation = new QPlainTextEdit(this);
  memLocation->setFixedHeight(56);
  form->addRow(QStringLiteral("Account Name"), edtAccountName);
  form->addRow(QStringLiteral("First Name"), edtFName);
  form->addRow(QStringLiteral("Last Name"), edtLName);
  form->addRow(QStringLiteral("Email Address"), edtEmailAddress);
  form->addRow(QStringLiteral("Phone"), edtPhone);
  form->addRow(QStringLiteral("Mobile Phone"), edtMobile);
  form->addRow(QStringLiteral("FAX"), edtFAX);
  form->addRow(QStringLiteral("Location"), memLocation);
  column->addLayout(form);

  cbAdministrator = new QCheckBox(QStringLiteral("Pellora Administrator"), this);
  // Stays hidden until LoadDetails or a first-user registration in FormShow decides it shows.
  cbAdministrator->hide();
  column->addWidget(cbAdministrator);

  auto* work = new QHBoxLayout();
  auto* days = new QGroupBox(QStringLiteral("Work Days"), this);
  auto* dayGrid = new QGridLayout(days);
  const char* names[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  for (int i = 0; i < 7; ++i) {
    cbDays[i] = new QCheckBox(QString::fromLatin1(names[i]), days);
    // Monday to Friday start checked: indices 1 to 5 of the Sunday-first array.
    cbDays[i]->setChecked(i >= 1 && i <= 5);
    // Four rows by two columns: for example Friday, index 5, lands at row 5 % 4 = 1, column 5 / 4
    // = 1, so Sunday to Wednesday fill column 0.
    dayGrid->addWidget(cbDays[i], i % 4, i / 4);
  }
  work->addWidget(days);
  auto* times = new QFormLayout();
  dpStartTime = new QTimeEdit(QTime(8, 0), this);
  dpStartTime->setDisplayFormat(QStringLiteral("HH:mm"));
  seLunch = new QSpinBox(this);
  seLunch->setRange(INT_MIN, INT_MAX);  // no limits of its own
  seLunch->setValue(60);
  times->addRow(QStringLiteral("Work Start Time"), dpStartTime);
  times->addRow(QStringLiteral("Lunch (mins)"), seLunch);
  work->addLayout(times);
  column->addLayout(work);

  column->addLayout(okCancelRow(btnOK, btnCancel));
  bindOkCancel(btnOK, [this] { btnOKClick(); }, btnCancel, [this] { btnCancelClick(); });
  FormCreate();
}

void TfrmStaffDetailUpdate::FormCreate() { clearFlags(); }

SqlQuery& TfrmStaffDetailUpdate::UserQuery() { return userQuery_; }

// UserID is not reset, only the three mode flags.
void TfrmStaffDetailUpdate::clearFlags() {
  AllowEdit = false;
  NewUser = false;
  FirstUser = false;
}

void TfrmStaffDetailUpdate::FormShow() {
  for (QWidget* w : std::initializer_list<QWidget*>{cbAdministrator, edtFName, edtLName, edtPhone, edtMobile, edtFAX,
                                                    memLocation, dpStartTime, seLunch})
    w->setEnabled(AllowEdit);
  for (QCheckBox* c : cbDays) c->setEnabled(AllowEdit);
  edtEmailAddress->setEnabled(true);
  edtAccountName->setEnabled(false);
  // Reset before any load, so a showing that finds no row leaves SaveDetails refusing to edit.
  loadedUserId_ = -1;

  // A registration never loads a row: the account name the caller set must stay.
  if (!NewUser) {
    SqlQuery& q = UserQuery();
    q.close();
    q.setText(QStringLiteral("SELECT * FROM Users WHERE UserID = ") + QString::number(UserID) + QStringLiteral(";"));
    q.open();
    // Only the current row is read; when none is found, the fields keep whatever the previous
    // showing left.
    if (q.recordCount() >= 1) LoadDetails();
  }
  if (NewUser) {
    if (FirstUser) {
      cbAdministrator->setEnabled(false);
      cbAdministrator->setChecked(true);
      cbAdministrator->setVisible(true);
    } else {
      // A later account never offers itself the administrator box, whatever an
      // earlier showing left visible.
      cbAdministrator->setChecked(false);
      cbAdministrator->setVisible(false);
    }
    for (QLineEdit* e : {edtFName, edtLName, edtPhone, edtMobile, edtFAX}) e->clear();
    memLocation->clear();
    for (int i = 0; i < 7; ++i) cbDays[i]->setChecked(i >= 1 && i <= 5);
    dpStartTime->setTime(QTime(8, 0));
    seLunch->setValue(60);
  }
}

void TfrmStaffDetailUpdate::LoadDetails() {
  const SqlQuery& q = UserQuery();
  loadedUserId_ = q.field(QStringLiteral("UserID")).asInt64();
  // The box shows only for an administrator at this desk, yet its checked state always follows the
  // row.
  cbAdministrator->setVisible(main_->IsAdministrator);
  cbAdministrator->setChecked(q.field(QStringLiteral("Administrator")).asBoolean());
  edtAccountName->setText(q.field(QStringLiteral("AccountName")).asString());
  edtFName->setText(q.field(QStringLiteral("FName")).asString());
  edtLName->setText(q.field(QStringLiteral("LName")).asString());
  edtEmailAddress->setText(q.field(QStringLiteral("EmailAddress")).asString());
  edtPhone->setText(q.field(QStringLiteral("Phone")).asString());
  edtMobile->setText(q.field(QStringLiteral("Mobile")).asString());
  edtFAX->setText(q.field(QStringLiteral("FAX")).asString());
  memLocation->setPlainText(q.field(QStringLiteral("Location")).asString());
  const char* days[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  for (int i = 0; i < 7; ++i) cbDays[i]->setChecked(q.field(QString::fromLatin1(days[i])).asBoolean());
  // Only the time of day of the stored value is used.
  dpStartTime->setTime(q.field(QStringLiteral("WorkStartTime")).asDateTime().time());
  seLunch->setValue(q.field(QStringLiteral("LunchMin")).asInteger());
}

void TfrmStaffDetailUpdate::btnOKClick() {
  // This runs before the save reads the fields, and it runs even when AllowEdit blocks saving.
  if (edtLName->text().isEmpty()) edtLName->setText(edtAccountName->text());
  // Its destructor runs on every exit from this method, including an exception from SaveDetails,
  // so the flags are cleared whether or not the save succeeds.
  struct FlagsCleared {
    TfrmStaffDetailUpdate* f;
    ~FlagsCleared() { f->clearFlags(); }
  } cleared{this};
  if (AllowEdit) SaveDetails();
}

void TfrmStaffDetailUpdate::SaveDetails() {
  // Editing needs the row that FormShow loaded, while a registration needs none.
  if (!NewUser && loadedUserId_ < 0)
    throw AppError(QStringLiteral("Cannot modify a dataset that has no current record"), QStringLiteral("EDatabaseError"));
  SqlDatabase& db = main_->DB;
  // The new row and its membership of group 0 are stored together or not at all.
  SqlTransaction tx(db);
  SqlRowEditor row(db, QStringLiteral("Users"));
  if (NewUser) {
    row.append();
    row.setValue(QStringLiteral("AccountName"), edtAccountName->text());
  } else {
    row.edit(QStringLiteral("UserID"), loadedUserId_);
  }
  row.setValue(QStringLiteral("Administrator"), cbAdministrator->isChecked());
  row.setValue(QStringLiteral("FName"), edtFName->text());
  row.setValue(QStringLiteral("LName"), edtLName->text());
  row.setValue(QStringLiteral("EmailAddress"), edtEmailAddress->text());
  row.setValue(QStringLiteral("Location"), memLocation->toPlainText());
  row.setValue(QStringLiteral("Phone"), edtPhone->text());
  row.setValue(QStringLiteral("Mobile"), edtMobile->text());
  row.setValue(QStringLiteral("FAX"), edtFAX->text());
  const char* days[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  for (int i = 0; i < 7; ++i) row.setValue(QString::fromLatin1(days[i]), cbDays[i]->isChecked());
  row.setValue(QStringLiteral("LunchMin"), seLunch->value());
  // The chosen time is stored on the date DateTimeText::zero gives, so only its time of day
  // carries meaning.
  row.setValue(QStringLiteral("WorkStartTime"), QDateTime(DateTimeText::zero().date(), dpStartTime->time()));
  // The id that post returns is the one AddToDefaultGroup inserts for a new account.
  const qint64 id = row.post();
  UserQuery().close();
  if (NewUser) AddToDefaultGroup(id);
  tx.commit();
}

void TfrmStaffDetailUpdate::AddToDefaultGroup(qint64 newUserId) {
  // The row just posted, by its own id: an account name may stand in more than one row.
  SqlQuery& q = UserQuery();
  q.close();
  q.setText(QStringLiteral("INSERT INTO GroupMembers (GroupID,USerID) VALUES(0,") + QString::number(newUserId) +
            QStringLiteral(");"));
  q.execSql();
  q.clear();
}

void TfrmStaffDetailUpdate::btnCancelClick() {
  UserQuery().close();
  // Cancel saves nothing; it only closes the query and drops the flags.
  clearFlags();
}

// Closing the window resets the flags as OK and Cancel do.
void TfrmStaffDetailUpdate::FormClose() { clearFlags(); }
