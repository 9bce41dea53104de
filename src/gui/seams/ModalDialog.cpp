#include "gui/seams/ModalDialog.h"

#include <QShowEvent>

#include "gui/seams/Failures.h"

void ModalDialog::done(int r) {
  QDialog::done(r);
  FormClose();
}

QHBoxLayout* ModalDialog::okCancelRow(QPushButton*& ok, QPushButton*& cancel,
                                      std::initializer_list<QWidget*> leading) {
  auto* row = new QHBoxLayout();
  for (QWidget* w : leading) row->addWidget(w);
  row->addStretch();
  ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("btnOK"));
  ok->setDefault(true);
  cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

void ModalDialog::bindOkCancel(QAbstractButton* ok, std::function<void()> okClick,
                               QAbstractButton* cancel, std::function<void()> cancelClick) {
  connect(ok, &QAbstractButton::clicked, this, [this, okClick] {
    Failures::guard(this, okClick);
    accept();
  });
  connect(cancel, &QAbstractButton::clicked, this, [this, cancelClick] {
    cancelClick();
    reject();
  });
}

void ModalDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) Failures::guard(this, [this] { FormShow(); });
}
