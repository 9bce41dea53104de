#include "gui/dialogs/ImportDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "core/Session.h"
#include "core/data/CsvImport.h"
#include "gui/dialogs/BoundedLogView.h"
#include "gui/seams/Failures.h"
#include "gui/seams/Modal.h"
#include "gui/seams/Prompts.h"

namespace {
// The import paints and answers Cancel at this pace, however long its lines; the log is laid
// out less often, as that costs more than the import itself.
constexpr qint64 kMsBetweenPaints = 50;
constexpr qint64 kMsBetweenLogUpdates = 250;
// A memo of millions of lines took hundreds of megabytes: it keeps its first lines and its
// newest.
constexpr int kLogHeadLines = 1000;
constexpr int kLogMaxLines = 10000;
}  // namespace

ImportDialog::ImportDialog(Session& session, QWidget* parent)
    : ModalDialog(parent), m_session(session) {
  setObjectName(QStringLiteral("frmImportData"));
  setWindowTitle(QStringLiteral("Data Import"));
  resize(560, 460);
  auto* grid = new QGridLayout(this);
  m_fileName = new QLineEdit(this);
  m_fileName->setObjectName(QStringLiteral("edtFileName"));
  auto* browse = new QPushButton(QStringLiteral("csv &File"), this);
  browse->setObjectName(QStringLiteral("btnFileName"));
  browse->setAutoDefault(false);
  m_tableName = new QLineEdit(this);
  m_tableName->setObjectName(QStringLiteral("edtTableName"));
  m_clearTable = new QCheckBox(QStringLiteral("&Clear Table"), this);
  m_clearTable->setObjectName(QStringLiteral("cbClearTable"));
  m_log = new BoundedLogView(kLogHeadLines, kLogMaxLines, this);
  m_log->setObjectName(QStringLiteral("memLog"));
  m_import = new QPushButton(QStringLiteral("&Import"), this);
  m_import->setObjectName(QStringLiteral("btnImport"));
  auto* close = new QPushButton(QStringLiteral("Cl&ose"), this);
  close->setObjectName(QStringLiteral("btnClose"));
  close->setAutoDefault(false);
  auto* fileCaption = new QLabel(QStringLiteral("CSV File &Path"), this);
  fileCaption->setBuddy(m_fileName);
  grid->addWidget(fileCaption, 0, 0);
  grid->addWidget(m_fileName, 0, 1);
  grid->addWidget(browse, 0, 2);
  auto* tableCaption = new QLabel(QStringLiteral("Table &Name"), this);
  tableCaption->setBuddy(m_tableName);
  grid->addWidget(tableCaption, 1, 0);
  grid->addWidget(m_tableName, 1, 1);
  grid->addWidget(m_clearTable, 1, 2);
  auto* logCaption = new QLabel(QStringLiteral("&Log"), this);
  logCaption->setBuddy(m_log);
  grid->addWidget(logCaption, 2, 0, 1, 3);
  grid->addWidget(m_log, 3, 0, 1, 3);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(m_import);
  buttons->addWidget(close);
  grid->addLayout(buttons, 4, 0, 1, 3);
  connect(browse, &QPushButton::clicked, this,
          [this] { Failures::guard(this, [this] { btnFileNameClick(); }); });
  connect(m_import, &QPushButton::clicked, this, [this] {
    if (m_importing) {
      m_cancel = true;  // the import stops before its next value
      return;
    }
    Failures::guard(this, [this] { btnImportClick(); });
  });
  connect(close, &QPushButton::clicked, this, &ImportDialog::reject);
}

void ImportDialog::btnFileNameClick() {
  const QString file = Modal::openFileName(this, QString());
  if (!file.isEmpty()) m_fileName->setText(file);
}

void ImportDialog::LogLine(const QString& text) {
  m_log->addLine(text);
  if (!m_importing) m_log->flush();  // an import shows its lines at its own pace
}

QString ImportDialog::log() const {
  return m_log->toPlainText();
}

void ImportDialog::reject() {
  if (m_importing) m_cancel = true;  // Close stops the import first
  ModalDialog::reject();
}

void ImportDialog::btnImportClick() {
  m_log->clearLog();
  m_sincePaint.start();
  m_sinceLogUpdate.start();
  CsvImport import(m_session.db(), {[this](const QString& line) { LogLine(line); },
                                    [this] {
                                      if (m_sincePaint.elapsed() >= kMsBetweenPaints) {
                                        if (m_sinceLogUpdate.elapsed() >= kMsBetweenLogUpdates) {
                                          m_log->flush();
                                          m_sinceLogUpdate.start();
                                        }
                                        QApplication::processEvents();
                                        m_sincePaint.start();
                                      }
                                      return m_cancel;
                                    }});
  if (m_clearTable->isChecked()) {
    // Emptying a table empties it for every client: asked plainly, with what is at stake.
    const QString table = import.knownTable(m_tableName->text());
    if (!table.isEmpty() &&
        Prompts::show(
            MsgType::Confirmation, MsgButtons::YesNo, MsgAnswer::No,
            QStringLiteral(
                "Clear Table deletes all %1 rows of the table %2 for every Pellora client. "
                "Continue?")
                .arg(import.rowCount(table))
                .arg(table)) != MsgAnswer::Yes)
      return;
  }
  m_importing = true;
  m_cancel = false;
  m_import->setText(QStringLiteral("C&ancel"));
  const auto done = qScopeGuard([this] {
    m_log->flush();
    m_importing = false;
    m_import->setText(QStringLiteral("&Import"));
  });
  import.run(m_fileName->text(), m_tableName->text(), m_clearTable->isChecked());
}
