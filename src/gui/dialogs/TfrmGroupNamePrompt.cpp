/*
 * Prompts for a group name. Each showing starts with an empty box, OK accepts only a name that
 * holds more than whitespace, and Cancel rejects at once.
 */
#include "gui/dialogs/TfrmGroupNamePrompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/seams/Failures.h"
#include "gui/seams/Prompts.h"

TfrmGroupNamePrompt::TfrmGroupNamePrompt(QWidget* parent) : TModalForm(parent) {
  setWindowTitle(QStringLiteral("Group Name?"));
  auto* column = new QVBoxLayout(this);
  column->addWidget(new QLabel(QStringLiteral("Group Name"), this));
  edtGroupName = new QLineEdit(this);
  edtGroupName->setMinimumWidth(240);
  column->addWidget(edtGroupName);
  column->addLayout(okCancelRow(Button1, Button2));
  connect(Button1, &QPushButton::clicked, this, [this] { Failures::guard(this, [this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// The box is cleared on every showing, so a name entered for an earlier group never carries over.
void TfrmGroupNamePrompt::FormShow() { edtGroupName->clear(); }

// Only a trimmed copy is tested. For example, "  " is refused, but " Sales " is accepted and is
// read back with its spaces.
void TfrmGroupNamePrompt::Button1Click() {
  if (edtGroupName->text().trimmed().isEmpty()) {
    Prompts::show(MsgType::Warning, MsgButtons::Ok, QStringLiteral("The Group Name cannot be blank."));
    return;  // the prompt stays open
  }
  accept();
}
