/*
 * Routes modal showings, file dialogs and the print dialog either to real Qt dialogs or to
 * handlers installed in the file-scope variables. With no handler, the real dialog runs.
 */
#include "gui/seams/Modal.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "core/platform/AppError.h"
#include "gui/seams/Failures.h"
#include "gui/seams/ModalDialog.h"

namespace {
Modal::Handler modalHandler;
Modal::FileHandler fileHandler;
Modal::PrintHandler printHandler;
}  // namespace

namespace Modal {
void setHandler(Handler h) {
  modalHandler = std::move(h);
}
void setFileHandler(FileHandler h) {
  fileHandler = std::move(h);
}

void setPrintHandler(PrintHandler h) {
  printHandler = std::move(h);
}

bool print(QWidget* parent, QPrinter& printer) {
  if (printHandler) return printHandler(printer);
  QPrintDialog d(&printer, parent);
  return d.exec() == QDialog::Accepted;
}

// With a handler, the window is never really shown, so no showEvent runs FormShow. It is therefore
// called here first.
int exec(ModalDialog& form) {
  if (!modalHandler) return form.exec();
  // A failure while filling the window is reported and the window opens with what was
  // filled so far, as the real showing does.
  Failures::guard(&form, [&] { form.FormShow(); });
  const int r = modalHandler(form);
  // Calling done closes the dialog with the handler's result and, through ModalDialog::done, runs
  // FormClose as a real close would.
  form.done(r);
  return r;
}

QString saveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix) {
  // The handler is told whether this is a save (true) or an open, and only gets the filter. Its
  // answer is returned as given.
  if (fileHandler) return fileHandler(true, filter);
  QFileDialog d(parent, QString(), QString(), filter);
  d.setAcceptMode(QFileDialog::AcceptSave);
  d.setFileMode(QFileDialog::AnyFile);
  d.setDefaultSuffix(defaultSuffix);
  d.setOption(QFileDialog::DontConfirmOverwrite, true);  // the program asks itself
  // A cancel, or an accept with no file selected, both give the empty string.
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
  return d.selectedFiles().constFirst();
}

QString openFileName(QWidget* parent, const QString& filter, const QString& startIn) {
  if (fileHandler) return fileHandler(false, filter);
  QFileDialog d(parent, QString(), startIn, filter);
  d.setAcceptMode(QFileDialog::AcceptOpen);
  d.setFileMode(QFileDialog::ExistingFile);
  d.setOption(QFileDialog::ReadOnly, false);
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
  return d.selectedFiles().constFirst();
}
}  // namespace Modal
