#include "gui/dialogs/ImportDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <algorithm>
#include <climits>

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
  setWindowTitle(tr("Data Import"));
  resize(560, 460);
  auto* grid = new QGridLayout(this);
  m_fileName = new QLineEdit(this);
  m_fileName->setObjectName(QStringLiteral("edtFileName"));
  auto* browse = new QPushButton(tr("csv &File"), this);
  browse->setObjectName(QStringLiteral("btnFileName"));
  browse->setAutoDefault(false);
  m_tableName = new QLineEdit(this);
  m_tableName->setObjectName(QStringLiteral("edtTableName"));
  m_clearTable = new QCheckBox(tr("&Clear Table"), this);
  m_clearTable->setObjectName(QStringLiteral("cbClearTable"));
  m_log = new BoundedLogView(kLogHeadLines, kLogMaxLines, this);
  m_log->setObjectName(QStringLiteral("memLog"));
  m_import = new QPushButton(tr("&Import"), this);
  m_import->setObjectName(QStringLiteral("btnImport"));
  auto* close = new QPushButton(tr("Cl&ose"), this);
  close->setObjectName(QStringLiteral("btnClose"));
  close->setAutoDefault(false);
  auto* fileCaption = new QLabel(tr("CSV File &Path"), this);
  fileCaption->setBuddy(m_fileName);
  grid->addWidget(fileCaption, 0, 0);
  grid->addWidget(m_fileName, 0, 1);
  grid->addWidget(browse, 0, 2);
  auto* tableCaption = new QLabel(tr("Table &Name"), this);
  tableCaption->setBuddy(m_tableName);
  grid->addWidget(tableCaption, 1, 0);
  grid->addWidget(m_tableName, 1, 1);
  grid->addWidget(m_clearTable, 1, 2);
  //: Caption of the list of what the import did
  auto* logCaption = new QLabel(tr("&Log"), this);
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
    if (!table.isEmpty()) {
      const qint64 rows = import.rowCount(table);
      // tr counts in int: a larger table takes the plural form of the largest int, with its
      // own count.
      const int n = static_cast<int>(std::min<qint64>(rows, INT_MAX));
      QString question =
          tr("Clear Table deletes all %n rows of the table %1 for every Pellora "
             "client. Continue?",
             nullptr, n);
      if (n != rows) question.replace(QString::number(n), QString::number(rows));
      if (Prompts::show(MsgType::Confirmation, MsgButtons::YesNo, MsgAnswer::No,
                        question.arg(table)) != MsgAnswer::Yes)
        return;
    }
  }
  m_importing = true;
  m_cancel = false;
  m_import->setText(tr("C&ancel"));
  const auto done = qScopeGuard([this] {
    m_log->flush();
    m_importing = false;
    m_import->setText(tr("&Import"));
  });
  import.run(m_fileName->text(), m_tableName->text(), m_clearTable->isChecked());
}
