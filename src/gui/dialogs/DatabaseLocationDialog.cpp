/*
 * Builds a small modal dialog that asks for the shared database's location. It has a caption, an
 * edit box and a Browse button above OK and Cancel. The text is read and set only through fileName
 * and setFileName, and OK and Cancel just accept or reject. Browse opens a file picker in
 * browseFolder and copies a picked file into the box, running inside Failures::guard.
 */
#include "gui/dialogs/DatabaseLocationDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/DbLocation.h"
#include "gui/seams/Failures.h"
#include "gui/seams/Modal.h"

DatabaseLocationDialog::DatabaseLocationDialog(QWidget* parent) : ModalDialog(parent) {
  setObjectName(QStringLiteral("frmDBFile"));
  setWindowTitle(tr("Database File?"));
  auto* column = new QVBoxLayout(this);
  //: %1 is an example address, kept as it is.
  auto* caption = new QLabel(tr("Please enter the &location of the database file.\nA PostgreSQL "
                                "server is entered as its address: %1")
                                 .arg(QStringLiteral("postgresql://server:5432/database")),
                             this);
  column->addWidget(caption);
  auto* row = new QHBoxLayout();
  m_fileName = new QLineEdit(this);
  m_fileName->setObjectName(QStringLiteral("edtDBFile"));
  m_fileName->setMinimumWidth(360);
  caption->setBuddy(m_fileName);
  auto* browse = new QPushButton(tr("&Browse"), this);
  browse->setObjectName(QStringLiteral("btnBrowse"));
  // Off, so Browse does not become the default button while it has the focus.
  browse->setAutoDefault(false);
  row->addWidget(m_fileName, 1);
  row->addWidget(browse);
  column->addLayout(row);
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  column->addLayout(okCancelRow(ok, cancel));
  connect(browse, &QPushButton::clicked, this,
          [this] { Failures::guard(this, [this] { Button1Click(); }); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString DatabaseLocationDialog::fileName() const {
  return m_fileName->text();
}

void DatabaseLocationDialog::setFileName(const QString& path) {
  m_fileName->setText(path);
}

// Tries the typed text first, then the stored path. An entry containing "://" is a server address
// with no folder and is skipped, as is one whose folder does not exist. When neither gives a
// folder, the home folder is used.
QString DatabaseLocationDialog::browseFolder() const {
  for (const QString& location : {m_fileName->text().trimmed(), GetDBPath()}) {
    if (location.isEmpty() || location.contains(QStringLiteral("://"))) continue;
    const QDir folder = QFileInfo(location).absoluteDir();
    if (folder.exists()) return folder.absolutePath();
  }
  return QDir::homePath();
}

void DatabaseLocationDialog::Button1Click() {
  //: File type filter: the pattern in brackets stays as it is.
  const QString file = Modal::openFileName(this, tr("Quarrow Software DB (*.QDB)"), browseFolder());
  // A cancelled picker returns an empty name, which leaves the typed text as it was.
  if (!file.isEmpty()) m_fileName->setText(file);
}
