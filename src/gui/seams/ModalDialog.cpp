/*
 * Gives every program window two hooks. FormShow runs on each programmatic showing and FormClose
 * after each done. Before a window becomes visible, it is fitted into the free area of its screen.
 * Helpers build and wire a standard OK/Cancel row.
 */
#include "gui/seams/ModalDialog.h"

#include <QLayout>
#include <QScreen>
#include <QShowEvent>

#include "gui/seams/Failures.h"

// QDialog::done runs first, so FormClose sees the window already closed with result r.
void ModalDialog::done(int r) {
  QDialog::done(r);
  FormClose();
}

void ModalDialog::setVisible(bool visible) {
  // Fitting happens only on the change from hidden to visible; a window already shown is not moved
  // again.
  if (visible && !isVisible()) fitIntoScreen();
  QDialog::setVisible(visible);
}

// The screen used is the parent window's screen when that window is visible, otherwise the
// dialog's own. Polishing and activating the layout first make size() the real size. adjustSize
// runs only when no explicit resize set the size.
void ModalDialog::fitIntoScreen() {
  const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
  const QScreen* screen = over && over->isVisible() ? over->screen() : this->screen();
  if (!screen) return;
  ensurePolished();
  if (layout()) layout()->activate();
  if (!testAttribute(Qt::WA_Resized)) adjustSize();
  // Room for the window manager's frame, unknown before the first showing.
  const QRect free = screen->availableGeometry();
  const QMargins frame = frameGeometry() != geometry()
                             ? QMargins(geometry().left() - frameGeometry().left(),
                                        geometry().top() - frameGeometry().top(),
                                        frameGeometry().right() - geometry().right(),
                                        frameGeometry().bottom() - geometry().bottom())
                             : QMargins(8, 32, 8, 8);
  const QRect room = free.marginsRemoved(frame);
  const QSize fitted = size().boundedTo(room.size());
  if (fitted != size()) resize(fitted);
  // Where it would open partly off the screen, it moves in.
  if (testAttribute(Qt::WA_Moved) && !room.contains(geometry())) {
    QPoint at = pos();
    at.setX(qBound(room.left(), at.x(), room.right() - width() + 1));
    at.setY(qBound(room.top(), at.y(), room.bottom() - height() + 1));
    move(at);
  }
}

QHBoxLayout* ModalDialog::okCancelRow(QPushButton*& ok, QPushButton*& cancel,
                                      std::initializer_list<QWidget*> leading) {
  auto* row = new QHBoxLayout();
  for (QWidget* w : leading) row->addWidget(w);
  row->addStretch();
  ok = new QPushButton(tr("&OK"), this);
  ok->setObjectName(QStringLiteral("btnOK"));
  ok->setDefault(true);
  cancel = new QPushButton(tr("&Cancel"), this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

void ModalDialog::bindOkCancel(QAbstractButton* ok, std::function<void()> okClick,
                               QAbstractButton* cancel, std::function<void()> cancelClick) {
  // OK's handler runs under guard, so accept always follows. Cancel's handler is called directly
  // before reject.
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
  // Spontaneous show events, which come from the window system such as restoring a minimized
  // window, do not run FormShow again.
  if (!e->spontaneous()) Failures::guard(this, [this] { FormShow(); });
}
