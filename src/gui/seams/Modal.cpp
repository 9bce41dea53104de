#include "gui/seams/Modal.h"

#include <QFileDialog>
#include <QShowEvent>

#include "core/platform/AppError.h"
#include "gui/seams/Failures.h"

namespace {
Modal::Handler modalHandler;
Modal::FileHandler fileHandler;
}  // namespace

void TModalForm::done(int r) {
  QDialog::done(r);
  FormClose();
}

QHBoxLayout* TModalForm::okCancelRow(QPushButton*& ok, QPushButton*& cancel, std::initializer_list<QWidget*> leading) {
  auto* row = new QHBoxLayout();
  for (QWidget* w : leading) row->addWidget(w);
  row->addStretch();
  ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  cancel = new QPushButton(QStringLiteral("Cancel"), this);
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

void TModalForm::bindOkCancel(QAbstractButton* ok, std::function<void()> okClick, QAbstractButton* cancel,
                              std::function<void()> cancelClick) {
  connect(ok, &QAbstractButton::clicked, this, [this, okClick] {
    Failures::guard(this, okClick);
    accept();
  });
  connect(cancel, &QAbstractButton::clicked, this, [this, cancelClick] {
    cancelClick();
    reject();
  });
}

void TModalForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) Failures::guard(this, [this] { FormShow(); });
}

namespace Modal {
void setHandler(Handler h) { modalHandler = std::move(h); }
void setFileHandler(FileHandler h) { fileHandler = std::move(h); }

int exec(TModalForm& form) {
  if (!modalHandler) return form.exec();
  // A failure while filling the window is reported and the window opens with what was
  // filled so far, as the real showing does.
  Failures::guard(&form, [&] { form.FormShow(); });
  const int r = modalHandler(form);
  form.done(r);
  return r;
}

QString saveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix) {
  if (fileHandler) return fileHandler(true, filter);
  QFileDialog d(parent, QString(), QString(), filter);
  d.setAcceptMode(QFileDialog::AcceptSave);
  d.setFileMode(QFileDialog::AnyFile);
  d.setDefaultSuffix(defaultSuffix);
  d.setOption(QFileDialog::DontConfirmOverwrite, true);  // the program asks itself
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
  return d.selectedFiles().constFirst();
}

QString openFileName(QWidget* parent, const QString& filter) {
  if (fileHandler) return fileHandler(false, filter);
  QFileDialog d(parent, QString(), QString(), filter);
  d.setAcceptMode(QFileDialog::AcceptOpen);
  d.setFileMode(QFileDialog::ExistingFile);
  d.setOption(QFileDialog::ReadOnly, false);
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
  return d.selectedFiles().constFirst();
}
}  // namespace Modal
