/*
 * Shows a roll call that is read off the calling thread. takeRollCall asks a RollCallReader,
 * created on first use, to read from the database location at the present time, and the reader's
 * listRead or readFailed signal lands in onListRead or onReadFailed. The list goes into a
 * RollCallModel seen through a RollCallFilter that can show only the missing, and the tree expands
 * every group on each reset, insert or layout change. A failed read keeps the last list and marks
 * it out of date; outOfDateSince feeds both the header and the paper sheet, which is printed or
 * saved as PDF only once a list exists.
 */
#include "gui/dialogs/RollCallWindow.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/Session.h"
#include "core/platform/Clock.h"
#include "core/platform/DateTimeText.h"
#include "core/rollcall/OffSiteStates.h"
#include "core/rollcall/RollCallFilter.h"
#include "core/rollcall/RollCallModel.h"
#include "core/rollcall/RollCallReader.h"
#include "core/sql/SqlDatabase.h"
#include "gui/dialogs/OffSiteDialog.h"
#include "gui/dialogs/RollCallSheet.h"
#include "gui/seams/Failures.h"
#include "gui/seams/Modal.h"
#include "gui/seams/Prompts.h"
#include "gui/widgets/PaletteColours.h"

RollCallWindow::RollCallWindow(Session& session, QWidget* parent)
    : ModalDialog(parent), m_session(session) {
  setObjectName(QStringLiteral("RollCallWindow"));
  setWindowTitle(tr("Roll Call"));
  // Not modal: openRollCall shows it beside the rest of the program while a list is read.
  setModal(false);

  m_model = new RollCallModel(this);
  m_filter = new RollCallFilter(this);
  // The view reads the filter, never the model directly; the filter sees every list the model
  // gets.
  m_filter->setSourceModel(m_model);

  m_taken = new QLabel(tr("Taking the roll call…"), this);
  m_taken->setObjectName(QStringLiteral("TakenLabel"));
  QFont big = m_taken->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.2);
  m_taken->setFont(big);
  m_outOfDate = new QLabel(this);
  m_outOfDate->setObjectName(QStringLiteral("OutOfDateLabel"));
  m_outOfDate->setWordWrap(true);
  // A warning red that reads on the theme's background, light or dark.
  PaletteColours::colourText(*m_outOfDate, PaletteColours::warning, true);
  m_outOfDate->hide();

  m_view = new QTreeView(this);
  m_view->setObjectName(QStringLiteral("RollCallList"));
  //: The roll call's list, named for a screen reader
  m_view->setAccessibleName(tr("People to account for"));
  m_view->setModel(m_filter);
  m_view->setUniformRowHeights(true);
  m_view->setAlternatingRowColors(true);
  m_view->setSelectionMode(QAbstractItemView::SingleSelection);
  m_view->header()->setStretchLastSection(true);
  // Every group open, also after a new list or a change of the filter.
  connect(m_filter, &QAbstractItemModel::modelReset, m_view, &QTreeView::expandAll);
  connect(m_filter, &QAbstractItemModel::rowsInserted, m_view, &QTreeView::expandAll);
  connect(m_filter, &QAbstractItemModel::layoutChanged, m_view, &QTreeView::expandAll);

  m_count = new QLabel(this);
  m_count->setObjectName(QStringLiteral("CountLabel"));
  m_count->setFont(big);
  m_onlyMissing = new QCheckBox(tr("Show only &missing"), this);
  m_onlyMissing->setObjectName(QStringLiteral("OnlyMissing"));
  connect(m_onlyMissing, &QCheckBox::toggled, this, [this](bool on) {
    m_filter->setOnlyMissing(on);
    m_view->expandAll();
  });
  // Each countChanged from the model rewrites the count label and its accessible name.
  connect(m_model, &RollCallModel::countChanged, this, &RollCallWindow::showCount);

  // Builds a named push button whose click runs the given member function through Failures::guard.
  auto button = [this](const QString& name, const QString& caption, void (RollCallWindow::*f)()) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this,
            [this, f] { Failures::guard(this, [&] { (this->*f)(); }); });
    return b;
  };
  m_refresh =
      button(QStringLiteral("RefreshButton"), tr("&Refresh"), &RollCallWindow::takeRollCall);
  m_print = button(QStringLiteral("PrintButton"), tr("&Print…"), &RollCallWindow::printSheet);
  m_pdf = button(QStringLiteral("SavePdfButton"), tr("Save as P&DF…"), &RollCallWindow::saveSheet);
  m_offSite = button(QStringLiteral("OffSiteButton"), tr("&Off-site States…"),
                     &RollCallWindow::chooseOffSite);
  m_offSite->setToolTip(tr("Which states mean away from the premises"));
  // No sheet before a list was taken: an empty sheet would read as an empty building.
  m_print->setEnabled(false);
  m_pdf->setEnabled(false);
  auto* close = new QPushButton(tr("Close"), this);
  close->setObjectName(QStringLiteral("CloseButton"));
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &QDialog::close);

  auto* head = new QHBoxLayout;
  head->addWidget(m_taken, 1);
  head->addWidget(m_refresh);
  auto* counts = new QHBoxLayout;
  counts->addWidget(m_count, 1);
  counts->addWidget(m_onlyMissing);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_print);
  buttons->addWidget(m_pdf);
  buttons->addWidget(m_offSite);
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addWidget(m_outOfDate);
  layout->addLayout(counts);
  layout->addWidget(m_view, 1);
  layout->addLayout(buttons);
  resize(760, 560);

  // Fills the count label from the still empty model before any list arrives.
  showCount();
}

RollCallWindow::~RollCallWindow() = default;

void RollCallWindow::openRollCall() {
  // Only an administrator chooses for every warden.
  m_offSite->setVisible(m_session.isAdministrator());
  show();
  raise();
  activateWindow();
  // Each opening starts a new read, also when the window was already open.
  takeRollCall();
}

void RollCallWindow::takeRollCall() {
  if (!m_reader) {
    // Its thread starts with the first roll call, not with the program.
    m_reader = std::make_unique<RollCallReader>();
    connect(m_reader.get(), &RollCallReader::listRead, this, &RollCallWindow::onListRead);
    connect(m_reader.get(), &RollCallReader::readFailed, this, &RollCallWindow::onReadFailed);
  }
  // When read does not start, Refresh stays enabled and the header is left unchanged.
  if (!m_reader->read(m_session.db().location(), Clock::now())) return;
  // Refresh stays disabled until onListRead or onReadFailed enables it again, so a second click
  // cannot ask for another read meanwhile.
  m_refresh->setEnabled(false);
  // With a list already shown, the old header stays, so the last time taken remains readable
  // during the new read.
  if (!m_hasList) m_taken->setText(tr("Taking the roll call…"));
}

void RollCallWindow::chooseOffSite() {
  // Checked again here, since openRollCall only hides the button.
  if (!m_session.isAdministrator()) return;
  // Created once as a child of this window; each showing refills it through prepare.
  if (!m_offSiteDialog) m_offSiteDialog = new OffSiteDialog(this);
  OffSiteStates store(m_session.db());
  m_offSiteDialog->prepare(m_session.states(), store.read(m_session.states()));
  if (Modal::exec(*m_offSiteDialog) != QDialog::Accepted) return;
  // Written only on OK; the roll call that follows is taken with the changed states.
  store.write(m_offSiteDialog->chosen());
  takeRollCall();
}

void RollCallWindow::hideEvent(QHideEvent* event) {
  // A closed roll call holds no connection of its own.
  if (m_reader) m_reader->release();
  ModalDialog::hideEvent(event);
}

bool RollCallWindow::isTaking() const {
  // False before the first roll call, when no reader exists yet.
  return m_reader && m_reader->isReading();
}

void RollCallWindow::onListRead(const RollCallList& list) {
  // A success clears an earlier failure, so the out-of-date note goes unless the board age still
  // sets one.
  m_failure.clear();
  m_hasList = true;
  m_print->setEnabled(true);
  m_pdf->setEnabled(true);
  m_model->showList(list);
  m_view->expandAll();
  // The last column is skipped: the header stretches it over the remaining width.
  for (int c = 0; c < m_model->columnCount() - 1; ++c) m_view->resizeColumnToContents(c);
  m_refresh->setEnabled(true);
  showHeader();
  // taken is emitted after a success and after a failure alike, once per finished read.
  emit taken();
}

void RollCallWindow::onReadFailed(const QString& message) {
  // The list taken before stays, marked as out of date: at the assembly point an old list
  // is better than none.
  m_failure = message;
  m_refresh->setEnabled(true);
  showHeader();
  emit taken();
}

QString RollCallWindow::outOfDateSince() const {
  QDateTime since;
  // The board's own age, when a source for it is set, is the starting point.
  if (m_boardAge) since = m_boardAge();
  // The earlier time wins: after a failed read, a list taken at 09:00 with the board stale since
  // 09:30 reports 09:00, and with no board time the list's own time is used. Without a failure or
  // without a list, only the board age counts.
  if (!m_failure.isEmpty() && m_hasList && (!since.isValid() || m_model->list().taken < since))
    since = m_model->list().taken;
  // An empty string means nothing is out of date; the header and the sheet both test for that.
  return since.isValid() ? DateTimeText::toDisplay(since) : QString();
}

void RollCallWindow::showHeader() {
  // showHeader runs only after a read has finished, so no list here means the read failed before
  // any list was taken.
  if (m_hasList)
    //: %1 is when the roll call was taken
    m_taken->setText(tr("Taken %1").arg(DateTimeText::toDisplay(m_model->list().taken)));
  else
    m_taken->setText(tr("The roll call could not be taken."));
  QStringList notes;
  if (const QString since = outOfDateSince(); !since.isEmpty())
    notes << tr("Board out of date since %1").arg(since);
  // The failure message follows the date note, one line each, in the same warning label.
  if (!m_failure.isEmpty()) notes << m_failure;
  m_outOfDate->setText(notes.join(QLatin1Char('\n')));
  m_outOfDate->setVisible(!notes.isEmpty());
}

void RollCallWindow::showCount() {
  m_count->setText(m_model->countText());
  m_count->setAccessibleName(m_model->countText());
}

int RollCallWindow::paintSheet(QPagedPaintDevice& device) const {
  // Only people on the present list are looked up, so ticks held for ids not on it are left off
  // the sheet.
  QSet<int> ticked;
  for (const RollCallGroup& g : m_model->list().groups)
    for (const RollCallPerson& p : g.people)
      if (m_model->isTicked(p.userId)) ticked.insert(p.userId);
  return RollCallSheet{m_model->list(), ticked, outOfDateSince()}.paint(device);
}

void RollCallWindow::printSheet() {
  // The buttons are disabled without a list; this also covers a direct call.
  if (!m_hasList) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  printer.setDocName(tr("Roll call"));
  // A cancelled print dialog ends here without painting.
  if (!Modal::print(this, printer)) return;
  // paintSheet answers 0 when the printer cannot be painted on.
  if (paintSheet(printer) == 0)
    Prompts::show(MsgType::Error, MsgButtons::Ok, tr("The roll call could not be printed."));
}

void RollCallWindow::saveSheet() {
  if (!m_hasList) return;
  const QString file =
      //: File type filter: the pattern in brackets stays as it is.
      Modal::saveFileName(this, tr("PDF files (*.pdf)"), QStringLiteral("pdf"));
  if (file.isEmpty()) return;
  // Replacing an existing file needs a Yes, and No is the default answer.
  if (QFile::exists(file) &&
      Prompts::show(MsgType::Confirmation, MsgButtons::YesNo, MsgAnswer::No,
                    tr("%1 already exists.\r\nDo you want to replace it?").arg(file)) !=
          MsgAnswer::Yes)
    return;
  QPdfWriter pdf(file);
  pdf.setTitle(tr("Roll call"));
  pdf.setCreator(QStringLiteral("Pellora"));
  // The sheet takes its millimetre and font sizes from this device's resolution, so 300 dots per
  // inch sets how finely it is drawn.
  pdf.setResolution(300);
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  // A page count of 0 means the file could not be opened for painting, for example in a folder
  // without write access.
  if (paintSheet(pdf) == 0)
    Prompts::show(MsgType::Error, MsgButtons::Ok, tr("Cannot write %1").arg(file));
}
