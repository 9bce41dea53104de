#include "gui/dialogs/StatusDialog.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/Session.h"
#include "core/platform/Clock.h"
#include "core/platform/DateTimeText.h"
#include "core/platform/TextLines.h"
#include "core/status/DueBack.h"
#include "gui/seams/Failures.h"
#include "gui/widgets/PaletteColours.h"
#include "gui/widgets/StateIconFrame.h"
#include "gui/widgets/StateImages.h"

namespace {
QLabel* namedLabel(const QString& name, const QString& css, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setStyleSheet(css);
  return l;
}
}  // namespace

StatusDialog::StatusDialog(Session& session, const StateImages& images, QWidget* parent)
    : ModalDialog(parent), m_session(session), m_images(images) {
  setObjectName(QStringLiteral("frmStatus"));
  //: Window title: one person's presence status
  setWindowTitle(tr("Status"));
  auto* column = new QVBoxLayout(this);

  auto* top = new QHBoxLayout();
  auto* frame = new StateIconFrame(this);
  m_picture = frame->picture();
  m_picture->setObjectName(QStringLiteral("statePicture"));
  top->addWidget(frame);
  auto* names = new QVBoxLayout();
  m_name = new QLabel(this);
  m_name->setObjectName(QStringLiteral("labName"));
  QFont bold = m_name->font();
  bold.setBold(true);
  bold.setPixelSize(13);
  m_name->setFont(bold);
  names->addWidget(m_name);
  auto* statusRow = new QHBoxLayout();
  statusRow->addWidget(new QLabel(tr("Status :"), this));
  m_status = namedLabel(QStringLiteral("labStatus"), QStringLiteral("color: blue;"), this);
  statusRow->addWidget(m_status);
  statusRow->addStretch();
  names->addLayout(statusRow);
  top->addLayout(names, 1);
  auto* availability = new QVBoxLayout();
  m_available = new QCheckBox(tr("&Available for Contact"), this);
  m_available->setObjectName(QStringLiteral("cbAvailable"));
  m_available->setChecked(true);
  m_availability = new QLabel(this);
  m_availability->setObjectName(QStringLiteral("labAvailable"));
  m_availability->setFont(bold);
  m_availability->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  availability->addWidget(m_available);
  availability->addWidget(m_availability);
  top->addLayout(availability);
  column->addLayout(top);

  auto* grid = new QGridLayout();
  const QString navyBold = QStringLiteral("color: navy; font-weight: bold;");
  grid->addWidget(new QLabel(tr("Time Out :"), this), 0, 0);
  m_outTimeLabel = namedLabel(QStringLiteral("labOutTime"), navyBold, this);
  grid->addWidget(m_outTimeLabel, 0, 1, 1, 2);
  //: When the person is expected back
  auto* dueBackCaption = m_dueBackCaption = new QLabel(tr("&Due Back :"), this);
  dueBackCaption->setObjectName(QStringLiteral("labDueBackCaption"));
  grid->addWidget(dueBackCaption, 1, 0);
  m_timeBackLabel = namedLabel(QStringLiteral("labTimeBack"),
                               QStringLiteral("color: darkblue; font-weight: bold;"), this);
  grid->addWidget(m_timeBackLabel, 1, 1, 1, 2);
  m_backDate = new QDateEdit(this);
  m_backDate->setObjectName(QStringLiteral("BackDate"));
  m_backDate->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
  m_backDate->setCalendarPopup(true);
  m_backTime = new QTimeEdit(this);
  m_backTime->setObjectName(QStringLiteral("BackTime"));
  m_backTime->setDisplayFormat(DateTimeText::shortTimeFormat());
  //: The date picker of the due-back time, named for a screen reader
  m_backDate->setAccessibleName(tr("Due back on"));
  //: The time picker of the due-back time, named for a screen reader
  m_backTime->setAccessibleName(tr("Due back at"));
  // The pickers share the row of the due-back label; only one of them shows at a time.
  dueBackCaption->setBuddy(m_backDate);
  grid->addWidget(m_backDate, 1, 1);
  grid->addWidget(m_backTime, 1, 2);
  auto* noteCaption = new QLabel(tr("&Note :"), this);
  grid->addWidget(noteCaption, 3, 0, Qt::AlignTop);
  m_note = new QPlainTextEdit(this);
  m_note->setObjectName(QStringLiteral("memNote"));
  m_note->setFixedHeight(70);
  m_note->setTabChangesFocus(true);
  grid->addWidget(m_note, 3, 1, 1, 2);
  noteCaption->setBuddy(m_note);
  grid->addWidget(new QLabel(tr("Phone/Ext :"), this), 4, 0);
  m_phone = namedLabel(QStringLiteral("labPhone"), navyBold, this);
  grid->addWidget(m_phone, 4, 1, 1, 2);
  //: Mobile phone number
  grid->addWidget(new QLabel(tr("Mobile :"), this), 5, 0);
  m_mobile = namedLabel(QStringLiteral("labMobile"), navyBold, this);
  grid->addWidget(m_mobile, 5, 1, 1, 2);
  column->addLayout(grid);

  m_edit = new QPushButton(tr("&Edit"), this);
  m_edit->setObjectName(QStringLiteral("btnEdit"));
  m_edit->setAutoDefault(false);
  column->addLayout(okCancelRow(m_ok, m_cancel, {m_edit}));

  // Tab leaves a date or time field as one stop; the arrow keys and the cursor move
  // between its sections.
  m_backDate->installEventFilter(this);
  m_backTime->installEventFilter(this);
  // OK from inside the note, where Return starts a new line.
  for (const QKeySequence& keys :
       {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
    auto* confirm = new QShortcut(keys, this);
    connect(confirm, &QShortcut::activated, this, [this] {
      if (m_ok->isVisible()) m_ok->click();
    });
  }

  connect(m_edit, &QPushButton::clicked, this,
          [this] { Failures::guard(this, [this] { btnEditClick(); }); });
  bindOkCancel(
      m_ok, [this] { btnOKClick(); }, m_cancel, [this] { btnCancelClick(); });
}

bool StatusDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == m_backDate || watched == m_backTime)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
      const bool backwards =
          key == Qt::Key_Backtab || static_cast<QKeyEvent*>(event)->modifiers() & Qt::ShiftModifier;
      focusNextPrevChild(!backwards);
      return true;
    }
  }
  return ModalDialog::eventFilter(watched, event);
}

void StatusDialog::focusFirstEntry(bool timeWanted) {
  if (timeWanted && m_backTime->isVisibleTo(this) && m_backTime->isEnabled()) {
    m_backTime->setFocus(Qt::OtherFocusReason);
    m_backTime->setSelectedSection(QDateTimeEdit::HourSection);
  } else {
    m_note->setFocus(Qt::OtherFocusReason);
  }
}

void StatusDialog::prepare(int userId, bool editMode, int stateId) {
  m_userId = userId;
  m_editMode = editMode;
  if (editMode) m_stateId = stateId;
}

void StatusDialog::showStatePicture(int stateId) {
  m_picture->setPixmap(m_images.Images32Hot.pixmap(stateId));
  // The picture says in words what it shows, for a screen reader.
  //: The status picture's name for a screen reader; %1 is the state's name
  m_picture->setAccessibleName(tr("Status: %1").arg(m_session.states().text(stateId).text));
}

void StatusDialog::FormShow() {
  m_note->clear();
  m_edit->hide();
  if (m_editMode)
    showEditMode();
  else
    showViewMode();
}

void StatusDialog::showEditMode() {
  m_ok->show();
  m_edit->hide();
  m_cancel->setText(tr("&Cancel"));
  m_note->setReadOnly(false);
  m_note->setEnabled(true);
  m_backDate->setEnabled(true);
  m_backTime->setEnabled(true);
  m_outTime = Clock::now();
  m_dueBack = m_outTime;
  // Every showing starts from the out time; a state without a proposal keeps it.
  m_backDate->setDate(m_outTime.date());
  m_backTime->setTime(m_outTime.time());
  m_outTimeLabel->setText(DateTimeText::toShortDisplay(m_outTime));
  m_availability->hide();
  m_available->show();

  const auto row = m_session.staff().status(m_userId);
  m_session.loadStates();
  m_backDate->show();
  m_backTime->show();
  m_timeBackLabel->hide();
  showDueBackKey(true);
  m_available->setChecked(true);
  if (!row) {
    focusFirstEntry(false);
    return;
  }

  //: %1 last name, %2 first name, %3 account name
  setWindowTitle(tr("%1, %2 (%3)").arg(row->lastName, row->firstName, row->accountName));
  //: %1 last name, %2 first name
  m_name->setText(tr("%1, %2").arg(row->lastName, row->firstName));
  m_currentState = m_session.states().get(m_stateId);
  m_status->setText(m_currentState->StateDescription);
  showStatePicture(m_stateId);
  m_phone->setText(row->phone);
  m_mobile->setText(row->mobile);

  const WorkPattern user = row->workPattern();
  const DueBackProposal p =
      ProposeDueBack(DueBackRules{m_currentState->DefaultMinAway, m_currentState->UseLunchTime,
                                  m_currentState->UseStartTime},
                     user, m_outTime);
  if (p.date) m_backDate->setDate(*p.date);
  if (p.time) m_backTime->setTime(*p.time);
  if (p.date || p.time) {
    m_dueBack = QDateTime(m_backDate->date(), m_backTime->time());
    m_outTimeLabel->setText(DateTimeText::toShortDisplay(m_outTime));
  }
  // A state without a proposal of its own leaves the time to the person.
  focusFirstEntry(!p.time);
}

void StatusDialog::showViewMode() {
  m_availability->show();
  m_available->hide();
  m_ok->hide();
  m_cancel->setText(tr("&Close"));
  m_note->setReadOnly(true);
  m_edit->setVisible(m_session.isAdministrator());

  const auto row = m_session.staff().status(m_userId);
  m_session.loadStates();
  m_backDate->hide();
  m_backTime->hide();
  m_timeBackLabel->show();
  showDueBackKey(false);
  if (row) {
    //: %1 last name, %2 first name, %3 account name
    setWindowTitle(tr("%1, %2 (%3)").arg(row->lastName, row->firstName, row->accountName));
    //: %1 last name, %2 first name
    m_name->setText(tr("%1, %2").arg(row->lastName, row->firstName));
    m_stateId = row->status;
    m_phone->setText(row->phone);
    m_mobile->setText(row->mobile);
    showStatePicture(m_stateId);
    try {
      m_currentState = m_session.states().get(m_stateId);
      m_status->setText(m_currentState->StateDescription);
      if (m_currentState->Away) {
        m_outTime = row->outTime;
        m_outTimeLabel->setText(DateTimeText::toShortDisplay(m_outTime));
        m_dueBack = row->inTime;
        m_timeBackLabel->setText(DateTimeText::toShortDisplay(m_dueBack));
      } else {
        m_outTimeLabel->clear();
        m_timeBackLabel->clear();
      }
    } catch (const std::exception&) {
      // A state the catalogue lacks is shown, not reported.
      m_currentState.reset();
      //: Shown for a state that is not in the list of states
      m_status->setText(tr("UNKNOWN"));
      m_outTimeLabel->clear();
      m_timeBackLabel->clear();
    }
    m_note->setPlainText(ToEditorLineEnds(row->note));
    // Said in words; the colour, one that reads on the theme's background, only adds to them.
    m_availability->setText(row->available ? tr("Available for Contact")
                                           : tr("Unvailable for Contact"));
    PaletteColours::colourText(*m_availability,
                               row->available ? PaletteColours::good : PaletteColours::warning);
  }
  m_cancel->setFocus();
}

void StatusDialog::showDueBackKey(bool pickers) {
  // Alt+D goes to the pickers; while the time is only shown, there is nothing to go to.
  if (pickers) {
    //: When the person is expected back
    m_dueBackCaption->setText(tr("&Due Back :"));
  } else {
    //: When the person is expected back
    m_dueBackCaption->setText(tr("Due Back :"));
  }
}

void StatusDialog::btnEditClick() {
  SwitchToEditMode();
}

void StatusDialog::SwitchToEditMode() {
  m_ok->show();
  m_edit->hide();
  m_cancel->setText(tr("&Cancel"));
  m_note->setReadOnly(false);
  m_note->setEnabled(true);
  m_availability->hide();
  m_available->show();
  // Without a catalogue entry the present status stays as it is shown; the pickers keep
  // their values and OK rewrites the same state.
  if (m_currentState && m_currentState->Away) {
    m_outTimeLabel->setText(DateTimeText::toShortDisplay(m_outTime));
    m_backDate->setEnabled(true);
    m_backTime->setEnabled(true);
    m_backDate->show();
    m_backTime->show();
    m_timeBackLabel->hide();
    showDueBackKey(true);
    m_backDate->setDate(m_dueBack.date());
    m_backTime->setTime(m_dueBack.time());
  }
  focusFirstEntry(false);
}

void StatusDialog::btnOKClick() {
  m_editMode = false;
  m_dueBack = QDateTime(m_backDate->date(), m_backTime->time());
  WriteStatus(m_userId, m_stateId, m_outTime, m_dueBack, m_available->isChecked(),
              ToStoredLineEnds(m_note->toPlainText()));
}

void StatusDialog::btnCancelClick() {
  m_editMode = false;
}

void StatusDialog::FormClose() {
  m_editMode = false;
}

void StatusDialog::WriteStatus(int userId, int stateId, const QDateTime& outTime,
                               const QDateTime& inTime, bool available, const QString& note) {
  m_session.queueStatusChange(userId, stateId, outTime, inTime, available, note);
}
