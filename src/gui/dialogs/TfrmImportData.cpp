/*
 * Runs a CSV import into a named table of the session database and shows its log. btnImportClick
 * builds a CsvImport with two callbacks. The first hands each log line to LogLine, which buffers
 * it. The second flushes the buffer into the memo and pumps events once at least 50 ms have passed
 * since the last paint, and it reports whether Cancel was asked. While m_importing is set, the
 * Import button acts as Cancel, and Close sets the same flag. trimLog caps the memo: it keeps the
 * first lines, one count line and the newest lines.
 */
#include "gui/dialogs/TfrmImportData.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "core/Session.h"
#include "core/data/CsvImport.h"
#include "gui/seams/Failures.h"
#include "gui/seams/Modal.h"
#include "gui/seams/Prompts.h"

namespace {
// The import paints and answers Cancel at this pace, however long its lines.
constexpr qint64 kMsBetweenPaints = 50;
// A memo of millions of lines took hundreds of megabytes: it keeps its first lines and its
// newest, with one line in between telling how many went.
constexpr int kLogHeadLines = 1000;
// This is the upper bound both on lines buffered before a forced flush and on lines the memo
// keeps.
constexpr int kLogMaxLines = 10000;
}  // namespace

TfrmImportData::TfrmImportData(Session& session, QWidget* parent)
    : ModalDialog(parent), m_session(session) {
  setObjectName(QStringLiteral("frmImportData"));
  setWindowTitle(QStringLiteral("Data Import"));
  resize(560, 460);
  auto* grid = new QGridLayout(this);
  m_fileName = new QLineEdit(this);
  m_fileName->setObjectName(QStringLiteral("edtFileName"));
  auto* browse = new QPushButton(QStringLiteral("csv File"), this);
  browse->setObjectName(QStringLiteral("btnFileName"));
  browse->setAutoDefault(false);
  m_tableName = new QLineEdit(this);
  m_tableName->setObjectName(QStringLiteral("edtTableName"));
  m_clearTable = new QCheckBox(QStringLiteral("Clear Table"), this);
  m_clearTable->setObjectName(QStringLiteral("cbClearTable"));
  m_log = new QPlainTextEdit(this);
  m_log->setObjectName(QStringLiteral("memLog"));
  m_log->setReadOnly(true);
  m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
  // With undo off, text that trimLog removes is not held in an undo stack.
  m_log->setUndoRedoEnabled(false);
  m_import = new QPushButton(QStringLiteral("Import"), this);
  m_import->setObjectName(QStringLiteral("btnImport"));
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("btnClose"));
  close->setAutoDefault(false);
  grid->addWidget(new QLabel(QStringLiteral("CSV File Path"), this), 0, 0);
  grid->addWidget(m_fileName, 0, 1);
  grid->addWidget(browse, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Table Name"), this), 1, 0);
  grid->addWidget(m_tableName, 1, 1);
  grid->addWidget(m_clearTable, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Log"), this), 2, 0, 1, 3);
  grid->addWidget(m_log, 3, 0, 1, 3);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(m_import);
  buttons->addWidget(close);
  grid->addLayout(buttons, 4, 0, 1, 3);
  connect(browse, &QPushButton::clicked, this,
          [this] { Failures::guard(this, [this] { btnFileNameClick(); }); });
  connect(m_import, &QPushButton::clicked, this, [this] {
    // While an import runs, clicks reach this handler only through processEvents in its progress
    // callback, so they stop the import instead of starting another.
    if (m_importing) {
      m_cancel = true;  // the import stops before its next value
      return;
    }
    Failures::guard(this, [this] { btnImportClick(); });
  });
  connect(close, &QPushButton::clicked, this, &TfrmImportData::reject);
}

void TfrmImportData::btnFileNameClick() {
  const QString file = Modal::openFileName(this, QString());
  if (!file.isEmpty()) m_fileName->setText(file);
}

// Lines wait in m_pending until the next paint. At 10000 lines they are flushed early, so the
// buffer stays bounded between paints.
void TfrmImportData::LogLine(const QString& text) {
  m_pending << text;
  if (m_pending.size() >= kLogMaxLines) flushLog();
}

void TfrmImportData::flushLog() {
  if (m_pending.isEmpty()) return;
  m_log->appendPlainText(m_pending.join(QLatin1Char('\n')));
  m_pending.clear();
  trimLog();
}

void TfrmImportData::trimLog() {
  QTextDocument* doc = m_log->document();
  if (doc->blockCount() <= kLogMaxLines) return;
  const bool marked = m_leftOut > 0;
  const int from = kLogHeadLines + (marked ? 1 : 0);
  const int cut = doc->blockCount() - kLogMaxLines + (marked ? 0 : 1);
  // The selection runs from the start of line from to the start of line from + cut, which is
  // always below blockCount, so only whole lines are removed.
  QTextCursor lines(doc->findBlockByNumber(from));
  lines.setPosition(doc->findBlockByNumber(from + cut).position(), QTextCursor::KeepAnchor);
  lines.removeSelectedText();
  m_leftOut += cut;
  QTextCursor marker(doc->findBlockByNumber(kLogHeadLines));
  if (marked)
    marker.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  else
    marker.insertBlock();
  // insertBlock leaves the cursor on the line that moved down. Stepping back puts the count text
  // into the new empty line.
  if (!marked) marker.movePosition(QTextCursor::PreviousBlock);
  marker.insertText(QStringLiteral("... %1 lines of the log are not shown ...").arg(m_leftOut));
}

QString TfrmImportData::log() const {
  return m_log->toPlainText();
}

void TfrmImportData::reject() {
  if (m_importing) m_cancel = true;  // Close stops the import first
  ModalDialog::reject();
}

// Each run starts with an empty memo, an empty buffer and no lines counted as left out.
void TfrmImportData::btnImportClick() {
  m_log->clear();
  m_pending.clear();
  m_leftOut = 0;
  m_sincePaint.start();
  CsvImport import(m_session.db(), {[this](const QString& line) { LogLine(line); },
                                    [this] {
                                      // The callback returns m_cancel on every call but paints
                                      // only when 50 ms have passed. A Cancel click is handled
                                      // inside processEvents, so it is seen at the next poll.
                                      if (m_sincePaint.elapsed() >= kMsBetweenPaints) {
                                        flushLog();
                                        QApplication::processEvents();
                                        m_sincePaint.start();
                                      }
                                      return m_cancel;
                                    }});
  if (m_clearTable->isChecked()) {
    // Emptying a table empties it for every client: asked plainly, with what is at stake.
    const QString table = import.knownTable(m_tableName->text());
    // When the table is not known, there is nothing to count, so no question is asked and the
    // import runs.
    if (!table.isEmpty() &&
        Prompts::show(
            MsgType::Confirmation, MsgButtons::YesNo,
            QStringLiteral(
                "Clear Table deletes all %1 rows of the table %2 for every Pellora client. "
                "Continue?")
                .arg(import.rowCount(table))
                .arg(table)) != MsgAnswer::Yes)
      return;
  }
  m_importing = true;
  // m_cancel is cleared here, after the confirmation, so a Cancel left over from an earlier run
  // cannot stop this one.
  m_cancel = false;
  m_import->setText(QStringLiteral("Cancel"));
  // This guard runs on every exit from here, even if run throws, so the last buffered lines reach
  // the memo and the button reads Import again.
  const auto done = qScopeGuard([this] {
    flushLog();
    m_importing = false;
    m_import->setText(QStringLiteral("Import"));
  });
  import.run(m_fileName->text(), m_tableName->text(), m_clearTable->isChecked());
}
