/*
 * Asks for one group name in a single line edit and closes as accepted only when the text is not
 * blank after trimming. groupName() then answers the text as typed, untrimmed. FormShow empties
 * the field, so each showing starts blank. OK runs through Failures::guard, while Cancel rejects
 * directly.
 */
#include "gui/dialogs/GroupNamePrompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/seams/Failures.h"
#include "gui/seams/Prompts.h"

GroupNamePrompt::GroupNamePrompt(QWidget* parent) : ModalDialog(parent) {
  setObjectName(QStringLiteral("frmGroupNamePrompt"));
  setWindowTitle(tr("Group Name?"));
  auto* column = new QVBoxLayout(this);
  auto* caption = new QLabel(tr("&Group Name"), this);
  column->addWidget(caption);
  m_groupName = new QLineEdit(this);
  caption->setBuddy(m_groupName);
  m_groupName->setObjectName(QStringLiteral("edtGroupName"));
  m_groupName->setMinimumWidth(240);
  column->addWidget(m_groupName);
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  column->addLayout(okCancelRow(ok, cancel));
  connect(ok, &QPushButton::clicked, this,
          [this] { Failures::guard(this, [this] { Button1Click(); }); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString GroupNamePrompt::groupName() const {
  return m_groupName->text();
}

void GroupNamePrompt::FormShow() {
  m_groupName->clear();
}

// Whitespace-only text counts as blank: "   " trims to empty and gets the warning, while " Sales "
// is accepted with its spaces kept.
void GroupNamePrompt::Button1Click() {
  if (m_groupName->text().trimmed().isEmpty()) {
    Prompts::show(MsgType::Warning, MsgButtons::Ok, tr("The Group Name cannot be blank."));
    return;  // the prompt stays open
  }
  accept();
}
