#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <functional>

// A window of the program shown modally. FormShow runs on every showing, FormClose on
// every close, whichever way the window closes.
class ModalDialog : public QDialog {
  Q_OBJECT
 public:
  using QDialog::QDialog;
  virtual void FormShow() {}
  virtual void FormClose() {}
  void done(int r) override;
  // Every showing opens within the free area of the screen it opens on.
  void setVisible(bool visible) override;

 protected:
  // OK runs its handler and closes with OK whether or not the handler succeeded (a
  // failure is reported); Cancel runs its handler and closes with Cancel.
  // The row of "OK" (the default button) and "Cancel" at the right, with any leading
  // widgets at the left.
  QHBoxLayout* okCancelRow(QPushButton*& ok, QPushButton*& cancel,
                           std::initializer_list<QWidget*> leading = {});
  void bindOkCancel(QAbstractButton* ok, std::function<void()> okClick, QAbstractButton* cancel,
                    std::function<void()> cancelClick);
  void showEvent(QShowEvent* e) override;

 private:
  void fitIntoScreen();
};
