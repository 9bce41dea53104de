/*
 * Shows, edits or registers one staff record through the session's staff store. prepare or
 * prepareRegistration sets the flags for the next showing. FormShow then locks or unlocks the
 * fields, and either loads the record or resets the fields to the defaults for a new account. OK
 * validates and saves only when editing is allowed. OK, Cancel and FormClose all clear the flags,
 * so every showing needs a fresh prepare call. The window is sized to its fields once, on its
 * first showing.
 */
#include "gui/dialogs/StaffDetailsDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <climits>

#include "core/Session.h"
#include "core/platform/AppError.h"
#include "core/platform/TextLines.h"
#include "core/staff/WorkDays.h"
#include "gui/seams/Failures.h"
#include "gui/seams/Prompts.h"

namespace {
// Makes a line edit with its object name, owned by the given parent.
QLineEdit* lineEdit(const QString& name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  return e;
}
}  // namespace

StaffDetailsDialog::StaffDetailsDialog(Session& session, QWidget* parent)
    : ModalDialog(parent), m_session(session) {
  setObjectName(QStringLiteral("frmStaffDetailUpdate"));
  setWindowTitle(tr("Staff member details"));
  auto* outer = new QVBoxLayout(this);
  // The fields scroll on a short screen; OK and Cancel stay in sight below them.
  auto* scroll = m_scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("detailsScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* fields = new QWidget(scroll);
  auto* column = new QVBoxLayout(fields);
  column->setContentsMargins(0, 0, 0, 0);
  auto* form = new QFormLayout();
  m_accountName = lineEdit(QStringLiteral("edtAccountName"), this);
  m_accountName->setReadOnly(true);
  m_firstName = lineEdit(QStringLiteral("edtFName"), this);
  m_lastName = lineEdit(QStringLiteral("edtLName"), this);
  m_email = lineEdit(QStringLiteral("edtEmailAddress"), this);
  m_phone = lineEdit(QStringLiteral("edtPhone"), this);
  m_mobile = lineEdit(QStringLiteral("edtMobile"), this);
  m_fax = lineEdit(QStringLiteral("edtFAX"), this);
  m_location = new QPlainTextEdit(this);
  m_location->setObjectName(QStringLiteral("memLocation"));
  m_location->setFixedHeight(56);
  m_location->setTabChangesFocus(true);
  form->addRow(tr("&Account Name"), m_accountName);
  form->addRow(tr("&First Name"), m_firstName);
  form->addRow(tr("&Last Name"), m_lastName);
  form->addRow(tr("&Email Address"), m_email);
  form->addRow(tr("&Phone"), m_phone);
  form->addRow(tr("&Mobile Phone"), m_mobile);
  form->addRow(tr("FA&X"), m_fax);
  //: Where the person works: office, building, room
  form->addRow(tr("Loca&tion"), m_location);
  column->addLayout(form);

  m_administrator = new QCheckBox(tr("Pellora A&dministrator"), this);
  m_administrator->setObjectName(QStringLiteral("cbAdministrator"));
  // Stays hidden until a showing decides who may see it: an administrator viewing a record, or the
  // first account registering.
  m_administrator->hide();
  column->addWidget(m_administrator);

  auto* work = new QHBoxLayout();
  auto* days = new QGroupBox(tr("Work Days"), this);
  auto* dayGrid = new QGridLayout(days);
  // Captions with their keys, none taken twice in the dialog.
  const QString dayNames[7] = {tr("&Sunday"),   tr("Mo&nday"), tr("T&uesday"), tr("&Wednesday"),
                               tr("T&hursday"), tr("F&riday"), tr("Saturda&y")};
  // Index 0 is Sunday; Monday to Friday (1 to 5) start ticked. The grid fills four rows per
  // column: Sunday to Wednesday in column 0, Thursday to Saturday in column 1.
  for (int i = 0; i < 7; ++i) {
    m_days[i] = new QCheckBox(dayNames[i], days);
    m_days[i]->setObjectName(QStringLiteral("cb") + WorkDayColumns()[i]);
    m_days[i]->setChecked(i >= 1 && i <= 5);
    dayGrid->addWidget(m_days[i], i % 4, i / 4);
  }
  work->addWidget(days);
  auto* times = new QFormLayout();
  m_startTime = new QTimeEdit(QTime(8, 0), this);
  m_startTime->setObjectName(QStringLiteral("dpStartTime"));
  m_startTime->setDisplayFormat(QStringLiteral("HH:mm"));
  m_lunch = new QSpinBox(this);
  m_lunch->setObjectName(QStringLiteral("seLunch"));
  // Without this, QSpinBox's default range of 0 to 99 would clamp a stored value such as 120 and
  // write the clamped value back on save.
  m_lunch->setRange(INT_MIN, INT_MAX);  // no limits of its own
  m_lunch->setValue(60);
  times->addRow(tr("Wor&k Start Time"), m_startTime);
  times->addRow(tr("Lunch (m&ins)"), m_lunch);
  work->addLayout(times);
  column->addLayout(work);

  scroll->setWidget(fields);
  outer->addWidget(scroll, 1);
  outer->addLayout(okCancelRow(m_ok, m_cancel));
  // The window closes unless btnOKClick answers false.
  connect(m_ok, &QPushButton::clicked, this, [this] {
    bool close = true;
    Failures::guard(this, [&] { close = btnOKClick(); });
    if (close) accept();
  });
  connect(m_cancel, &QPushButton::clicked, this, [this] {
    btnCancelClick();
    reject();
  });
}

void StaffDetailsDialog::setVisible(bool visible) {
  // Runs only on the first showing; later showings keep whatever size the user left.
  if (visible && !m_fitted) {
    m_fitted = true;
    // Opens showing every field where the screen has room for them: the fields' own size,
    // plus what the window puts around the scrolled part. The showing then fits it into
    // the screen.
    layout()->activate();
    const QSize around = size() - m_scroll->viewport()->size();
    resize((m_scroll->widget()->sizeHint() + around).expandedTo(size()));
  }
  ModalDialog::setVisible(visible);
}

void StaffDetailsDialog::prepare(int userId, bool allowEdit) {
  m_userId = userId;
  m_allowEdit = allowEdit;
}

void StaffDetailsDialog::prepareRegistration(const QString& accountName, bool firstUser) {
  m_accountName->setText(accountName);
  m_allowEdit = true;
  m_newUser = true;
  // Only sets the flag, never clears it; clearFlags does that after each showing.
  if (firstUser) m_firstUser = true;
}

void StaffDetailsDialog::clearFlags() {
  // m_userId is not cleared, so a later prepare call decides whose record comes next.
  m_allowEdit = false;
  m_newUser = false;
  m_firstUser = false;
}

void StaffDetailsDialog::FormShow() {
  // Details one may not change read as text that can be selected and copied, all alike.
  for (QLineEdit* e : {m_firstName, m_lastName, m_email, m_phone, m_mobile, m_fax}) {
    // Enabled but read-only, so the text stays selectable when editing is not allowed.
    e->setEnabled(true);
    e->setReadOnly(!m_allowEdit);
  }
  m_location->setEnabled(true);
  m_location->setReadOnly(!m_allowEdit);
  m_startTime->setReadOnly(!m_allowEdit);
  m_lunch->setReadOnly(!m_allowEdit);
  m_administrator->setEnabled(m_allowEdit);
  for (QCheckBox* c : m_days) c->setEnabled(m_allowEdit);
  m_accountName->setEnabled(true);
  m_accountName->setReadOnly(true);
  // Reset on each showing; it stays -1 when no record is found, and SaveDetails then refuses to
  // save an existing record.
  m_loadedUserId = -1;

  // A registration never loads a row: the account name the caller set must stay.
  if (!m_newUser) LoadDetails();
  // Resets every field to the constructor's defaults, because the dialog is reused between
  // showings.
  if (m_newUser) {
    if (m_firstUser) {
      m_administrator->setEnabled(false);
      m_administrator->setChecked(true);
      m_administrator->setVisible(true);
    } else {
      // A later account never offers itself the administrator box, whatever an
      // earlier showing left visible.
      m_administrator->setChecked(false);
      m_administrator->setVisible(false);
    }
    for (QLineEdit* e : {m_firstName, m_lastName, m_email, m_phone, m_mobile, m_fax}) e->clear();
    m_location->clear();
    for (int i = 0; i < 7; ++i) m_days[i]->setChecked(i >= 1 && i <= 5);
    m_startTime->setTime(QTime(8, 0));
    m_lunch->setValue(60);
  }
}

void StaffDetailsDialog::LoadDetails() {
  const auto d = m_session.staff().details(m_userId);
  // A missing record leaves the fields as the last showing left them.
  if (!d) return;
  m_loadedUserId = d->userId;
  // Shown only when the session's user is an administrator, whatever the record holds.
  m_administrator->setVisible(m_session.isAdministrator());
  m_administrator->setChecked(d->administrator);
  m_accountName->setText(d->accountName);
  m_firstName->setText(d->firstName);
  m_lastName->setText(d->lastName);
  m_email->setText(d->email);
  m_phone->setText(d->phone);
  m_mobile->setText(d->mobile);
  m_fax->setText(d->fax);
  // Line ends are converted for the editor here and converted back in SaveDetails.
  m_location->setPlainText(ToEditorLineEnds(d->location));
  for (int i = 0; i < 7; ++i) m_days[i]->setChecked(d->days[i]);
  m_startTime->setTime(d->workStart);
  m_lunch->setValue(d->lunchMin);
}

bool StaffDetailsDialog::btnOKClick() {
  // Only a registration requires names, checked after trimming; an existing record may keep an
  // empty first name.
  if (m_newUser &&
      (m_firstName->text().trimmed().isEmpty() || m_lastName->text().trimmed().isEmpty())) {
    Prompts::show(
        MsgType::Warning, MsgButtons::Ok,
        tr("Please enter your first name and your last name; colleagues find you by them."));
    return false;
  }
  // An empty last name is filled with the account name. The check is untrimmed, so a last name of
  // only blanks stays as it is.
  if (m_lastName->text().isEmpty()) m_lastName->setText(m_accountName->text());
  // Set after the name check, so a refused registration keeps its flags for the next try. The
  // flags are cleared on return or on a throw from SaveDetails.
  const auto cleared = qScopeGuard([this] { clearFlags(); });
  if (m_allowEdit) SaveDetails();
  return true;
}

void StaffDetailsDialog::SaveDetails() {
  // An edit of an existing record needs a row loaded by this showing.
  if (!m_newUser && m_loadedUserId < 0)
    throw AppError(tr("Cannot modify a dataset that has no current record"),
                   QStringLiteral("EDatabaseError"));
  StaffDetails d;
  // For a registration this stays -1, since FormShow never loads a row for one.
  d.userId = m_loadedUserId;
  d.accountName = m_accountName->text();
  d.administrator = m_administrator->isChecked();
  d.firstName = m_firstName->text();
  d.lastName = m_lastName->text();
  d.email = m_email->text();
  d.location = ToStoredLineEnds(m_location->toPlainText());
  d.phone = m_phone->text();
  d.mobile = m_mobile->text();
  d.fax = m_fax->text();
  for (int i = 0; i < 7; ++i) d.days[i] = m_days[i]->isChecked();
  d.lunchMin = m_lunch->value();
  d.workStart = m_startTime->time();
  m_session.staff().saveDetails(d, m_newUser);
}

void StaffDetailsDialog::btnCancelClick() {
  clearFlags();
}

void StaffDetailsDialog::FormClose() {
  clearFlags();
}
