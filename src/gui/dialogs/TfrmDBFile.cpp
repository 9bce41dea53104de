/*
 * Asks for the location of the database file in one edit box. The user types the path or fills it
 * with Browse; OK accepts and Cancel rejects, and the caller reads the text afterwards.
 */
#include "gui/dialogs/TfrmDBFile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/seams/Failures.h"

TfrmDBFile::TfrmDBFile(QWidget* parent) : TModalForm(parent) {
  setWindowTitle(QStringLiteral("Database File?"));
  auto* column = new QVBoxLayout(this);
  column->addWidget(new QLabel(QStringLiteral("Please enter the location of the database file."), this));
  auto* row = new QHBoxLayout();
  edtDBFile = new QLineEdit(this);
  edtDBFile->setMinimumWidth(360);
  Button1 = new QPushButton(QStringLiteral("Browse"), this);
  // Browse is not auto-default, so giving it focus does not make it the button that Enter presses.
  Button1->setAutoDefault(false);
  row->addWidget(edtDBFile, 1);
  row->addWidget(Button1);
  column->addLayout(row);
  column->addLayout(okCancelRow(btnOK, btnCancel));
  connect(Button1, &QPushButton::clicked, this, [this] { Failures::guard(this, [this] { Button1Click(); }); });
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A cancelled picker returns an empty name, which leaves the typed location as it was. The picker
// offers only *.QDB files.
void TfrmDBFile::Button1Click() {
  const QString file = Modal::openFileName(this, QStringLiteral("Quarrow Software DB (*.QDB)"));
  if (!file.isEmpty()) edtDBFile->setText(file);
}
