/*
 * Shows one user's status, either read-only or as an edit that writes a new one. FormShow sets the
 * Users query for UserID and, by EditMode, hands over to showEditMode or showViewMode, each of
 * which opens that query. View mode fills everything from the row and offers administrators an
 * Edit button that switches to editing in place. Edit mode starts a fresh away period at the
 * current time and proposes a due-back from the state's rules and the user's work pattern. OK
 * passes state, times, availability and note to WriteStatus. The caller sets UserID, and StateID
 * for edit mode; every exit sets EditMode back to false.
 */
#include "gui/dialogs/TfrmStatus.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "app/TfrmMain.h"
#include "core/board/DueBack.h"
#include "gui/main/StateIconFrame.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "core/platform/DateTimeText.h"
#include "gui/seams/Failures.h"
#include "core/sql/SqlTransaction.h"

namespace {
// Makes a label parented to the given widget, with its text and style sheet already set.
QLabel* styled(const QString& text, const QString& css, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setStyleSheet(css);
  return l;
}
}  // namespace

TfrmStatus::TfrmStatus(TfrmMain* main) : TModalForm(main), main_(main), Query(main->DB), WriteQuery(main->DB) {
  setWindowTitle(QStringLiteral("Status"));
  auto* column = new QVBoxLayout(this);

  auto* top = new QHBoxLayout();
  auto* frame = new StateIconFrame(this);
  Shape1 = frame;
  // Image is the picture label inside the frame; the state icon is drawn into it.
  Image = frame->picture();
  top->addWidget(Shape1);
  auto* names = new QVBoxLayout();
  labName = new QLabel(this);
  QFont bold = labName->font();
  bold.setBold(true);
  bold.setPixelSize(13);
  labName->setFont(bold);
  names->addWidget(labName);
  auto* statusRow = new QHBoxLayout();
  statusRow->addWidget(new QLabel(QStringLiteral("Status :"), this));
  labStatus = styled(QString(), QStringLiteral("color: blue;"), this);
  statusRow->addWidget(labStatus);
  statusRow->addStretch();
  names->addLayout(statusRow);
  top->addLayout(names, 1);
  auto* availability = new QVBoxLayout();
  cbAvailable = new QCheckBox(QStringLiteral("Available for Contact"), this);
  cbAvailable->setChecked(true);
  labAvailable = new QLabel(this);
  labAvailable->setFont(bold);
  labAvailable->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  availability->addWidget(cbAvailable);
  availability->addWidget(labAvailable);
  top->addLayout(availability);
  column->addLayout(top);

  auto* grid = new QGridLayout();
  const QString navyBold = QStringLiteral("color: navy; font-weight: bold;");
  grid->addWidget(new QLabel(QStringLiteral("Time Out :"), this), 0, 0);
  labOutTime = styled(QString(), navyBold, this);
  grid->addWidget(labOutTime, 0, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Due Back :"), this), 1, 0);
  labTimeBack = styled(QString(), QStringLiteral("color: darkblue; font-weight: bold;"), this);
  grid->addWidget(labTimeBack, 1, 1, 1, 2);
  BackDate = new QDateEdit(this);
  // The date picker uses the locale's long date format and the time picker its short time format.
  BackDate->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
  BackDate->setCalendarPopup(true);
  BackTime = new QTimeEdit(this);
  BackTime->setDisplayFormat(QLocale().timeFormat(QLocale::ShortFormat));
  // The pickers share the row of the due-back label; only one of them shows at a time.
  grid->addWidget(BackDate, 1, 1);
  grid->addWidget(BackTime, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Note :"), this), 3, 0, Qt::AlignTop);
  memNote = new QPlainTextEdit(this);
  memNote->setFixedHeight(70);
  grid->addWidget(memNote, 3, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Phone/Ext :"), this), 4, 0);
  labPhone = styled(QString(), navyBold, this);
  grid->addWidget(labPhone, 4, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Mobile :"), this), 5, 0);
  LabMobile = styled(QString(), navyBold, this);
  grid->addWidget(LabMobile, 5, 1, 1, 2);
  column->addLayout(grid);

  btnEdit = new QPushButton(QStringLiteral("Edit"), this);
  // With auto-default off, focusing Edit does not make it the button that Enter presses.
  btnEdit->setAutoDefault(false);
  column->addLayout(okCancelRow(btnOK, btnCancel, {btnEdit}));

  connect(btnEdit, &QPushButton::clicked, this, [this] { Failures::guard(this, [this] { btnEditClick(); }); });
  bindOkCancel(btnOK, [this] { btnOKClick(); }, btnCancel, [this] { btnCancelClick(); });
  FormCreate();
}

// A new form opens in view mode.
void TfrmStatus::FormCreate() { EditMode = false; }

void TfrmStatus::setPickers(const QDateTime& t) {
  BackDate->setDate(t.date());
  BackTime->setTime(t.time());
}

void TfrmStatus::FormShow() {
  memNote->clear();
  btnEdit->hide();
  CloseOnExit closer(Query);
  Query.close();
  // Only the text is set here; whichever mode runs next opens the query.
  Query.setText(QStringLiteral("SELECT * FROM Users WHERE UserID  = ") + QString::number(UserID) + QStringLiteral(";"));
  if (EditMode)
    showEditMode();
  else
    showViewMode();
}

void TfrmStatus::showEditMode() {
  btnOK->show();
  btnEdit->hide();
  btnCancel->setText(QStringLiteral("Cancel"));
  memNote->setReadOnly(false);
  memNote->setEnabled(true);
  BackDate->setEnabled(true);
  BackTime->setEnabled(true);
  // A fresh away period: the out time is now, and due-back equals it until a proposal replaces it.
  OutTime = Clock::now();
  DueBack = OutTime;
  labOutTime->setText(DateTimeText::toDisplay(OutTime));
  labAvailable->hide();
  cbAvailable->show();

  Query.open();
  // Called before any state lookup below.
  main_->GetStates();
  BackDate->show();
  BackTime->show();
  labTimeBack->hide();
  // Available is checked again on each entry to edit mode, whatever the row holds.
  cbAvailable->setChecked(true);
  // With no row, the title, labels and pickers keep what an earlier showing left.
  if (Query.recordCount() < 1) return;

  const QString lname = Query.field(QStringLiteral("LName")).asString();
  const QString fname = Query.field(QStringLiteral("FName")).asString();
  setWindowTitle(lname + QStringLiteral(", ") + fname + QStringLiteral(" (") +
                 Query.field(QStringLiteral("AccountName")).asString() + QStringLiteral(")"));
  labName->setText(lname + QStringLiteral(", ") + fname);
  // Edit mode looks up the StateID the caller set, not the row's Status column.
  CurrentState = main_->GetStateInfoAsTState(StateID);
  labStatus->setText(CurrentState->StateDescription);
  Image->setPixmap(main_->Images.Images32Hot.pixmap(StateID));
  labPhone->setText(Query.field(QStringLiteral("Phone")).asString());
  LabMobile->setText(Query.field(QStringLiteral("Mobile")).asString());

  WorkPattern user;
  const char* days[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  // The column names run Sunday first, matching the array indices of WorkPattern::days.
  for (int i = 0; i < 7; ++i) user.days[i] = Query.field(QString::fromLatin1(days[i])).asBoolean();
  user.workStart = Query.field(QStringLiteral("WorkStartTime")).asDateTime().time();
  user.lunchMin = Query.field(QStringLiteral("LunchMin")).asInteger();
  // Each part of the proposal may be empty; an empty part leaves its picker as it was.
  const DueBackProposal p = ProposeDueBack(
      DueBackRules{CurrentState->DefaultMinAway, CurrentState->UseLunchTime, CurrentState->UseStartTime}, user, OutTime);
  if (p.date) BackDate->setDate(*p.date);
  if (p.time) BackTime->setTime(*p.time);
  // DueBack is rebuilt from both pickers, so a proposal with only a date is paired with the time
  // the picker already held.
  if (p.date || p.time) {
    DueBack = QDateTime(BackDate->date(), BackTime->time());
    labOutTime->setText(DateTimeText::toDisplay(OutTime));
  }
}

void TfrmStatus::showViewMode() {
  labAvailable->show();
  cbAvailable->hide();
  btnOK->hide();
  btnCancel->setText(QStringLiteral("Close"));
  memNote->setReadOnly(true);
  // Only administrators are offered the switch to edit mode.
  btnEdit->setVisible(main_->IsAdministrator);

  Query.open();
  main_->GetStates();
  BackDate->hide();
  BackTime->hide();
  labTimeBack->show();
  if (Query.recordCount() >= 1) {
    const QString lname = Query.field(QStringLiteral("LName")).asString();
    const QString fname = Query.field(QStringLiteral("FName")).asString();
    setWindowTitle(lname + QStringLiteral(", ") + fname + QStringLiteral(" (") +
                   Query.field(QStringLiteral("AccountName")).asString() + QStringLiteral(")"));
    labName->setText(lname + QStringLiteral(", ") + fname);
    // View mode takes the state from the row, so an Edit followed by OK rewrites that same state.
    StateID = Query.field(QStringLiteral("Status")).asInteger();
    labPhone->setText(Query.field(QStringLiteral("Phone")).asString());
    LabMobile->setText(Query.field(QStringLiteral("Mobile")).asString());
    Image->setPixmap(main_->Images.Images32Hot.pixmap(StateID));
    try {
      CurrentState = main_->GetStateInfoAsTState(StateID);
      labStatus->setText(CurrentState->StateDescription);
      // Only an away state shows the stored out and due-back times; any other state clears both
      // labels.
      if (CurrentState->Away) {
        OutTime = Query.field(QStringLiteral("OutTime")).asDateTime();
        labOutTime->setText(DateTimeText::toDisplay(OutTime));
        DueBack = Query.field(QStringLiteral("InTime")).asDateTime();
        labTimeBack->setText(DateTimeText::toDisplay(DueBack));
      } else {
        labOutTime->clear();
        labTimeBack->clear();
      }
      memNote->setPlainText(Query.field(QStringLiteral("Note")).asString());
    } catch (const std::exception&) {
      // A state the catalogue lacks is shown, not reported.
      CurrentState = nullptr;
      labStatus->setText(QStringLiteral("UNKNOWN"));
      labOutTime->clear();
      labTimeBack->clear();
      memNote->setPlainText(Query.field(QStringLiteral("Note")).asString());
    }
    // Read outside the try, so availability shows even for a state the catalogue lacks.
    if (Query.field(QStringLiteral("Available")).asBoolean()) {
      labAvailable->setText(QStringLiteral("Available for Contact"));
      labAvailable->setStyleSheet(QStringLiteral("color: rgb(0,170,0);"));
    } else {
      labAvailable->setText(QStringLiteral("Unvailable for Contact"));
      labAvailable->setStyleSheet(QStringLiteral("color: red;"));
    }
  }
  // Focus goes to Close, the only way out in view mode.
  btnCancel->setFocus();
}

// Switches in place without reading the row again.
void TfrmStatus::btnEditClick() { SwitchToEditMode(); }

void TfrmStatus::SwitchToEditMode() {
  btnOK->show();
  btnEdit->hide();
  btnCancel->setText(QStringLiteral("Cancel"));
  memNote->setReadOnly(false);
  memNote->setEnabled(true);
  labAvailable->hide();
  cbAvailable->show();
  // Without a catalogue entry the present status stays as it is shown; the pickers keep
  // their values and OK rewrites the same state.
  if (CurrentState && CurrentState->Away) {
    labOutTime->setText(DateTimeText::toDisplay(OutTime));
    BackDate->setEnabled(true);
    BackTime->setEnabled(true);
    BackDate->show();
    BackTime->show();
    labTimeBack->hide();
    // Unlike showEditMode, this keeps the stored out time and starts the pickers from the stored
    // due-back rather than from a proposal.
    setPickers(DueBack);
  }
}

void TfrmStatus::btnOKClick() {
  // Reset so that the next showing opens in view mode unless the caller sets EditMode again.
  EditMode = false;
  DueBack = QDateTime(BackDate->date(), BackTime->time());
  // StateID and OutTime are whatever the current mode last set: the caller's state and the current
  // time in edit mode, or the row's values after an Edit.
  WriteStatus(UserID, StateID, OutTime, DueBack, cbAvailable->isChecked(), memNote->toPlainText());
}

void TfrmStatus::btnCancelClick() { EditMode = false; }

void TfrmStatus::FormClose() { EditMode = false; }

void TfrmStatus::WriteStatus(int userId, int stateId, const QDateTime& outTime, const QDateTime& inTime, bool available,
                             const QString& note) {
  WriteQuery.close();
  // The statement is rebuilt from empty on every write.
  WriteQuery.clear();
  QString quoted = note;
  // Doubling each single quote keeps the note inside its quoted SQL literal; for example O'Neil is
  // written as O''Neil.
  quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
  WriteQuery.add(QStringLiteral("UPDATE Users SET Status = ") + QString::number(stateId) + QStringLiteral(",") +
                 QStringLiteral("Available = '") + (available ? QStringLiteral("-1") : QStringLiteral("0")) +
                 QStringLiteral("',") + QStringLiteral("OutTime = '") + DateTimeText::toSql(outTime) + QStringLiteral("',") +
                 QStringLiteral("InTime = '") + DateTimeText::toSql(inTime) + QStringLiteral("',") +
                 QStringLiteral("Note = '") + quoted + QStringLiteral("'") + QStringLiteral(" WHERE UserID = ") +
                 QString::number(userId) + QStringLiteral(";"));
  // The row, its journal entry and the trim stand or fall together, so no client sees a
  // status that the journal never tells of.
  SqlTransaction tx(main_->DB);
  WriteQuery.execSql();
  WriteQuery.close();
  main_->SetDelta(userId, stateId, note);
  tx.commit();
}
