/*
 * Builds a fixed 48×48 frame, light yellow with a grey border, holding a 32×32 label centred by a
 * margin-less layout; callers set its picture through picture().
 */
#include "gui/widgets/StateIconFrame.h"

#include <QHBoxLayout>
#include <QLabel>

StateIconFrame::StateIconFrame(QWidget* parent) : QFrame(parent) {
  setFixedSize(48, 48);
  // The picture inside says which status it shows.
  setAccessibleName(tr("Status picture"));
  setStyleSheet(QStringLiteral(
      "StateIconFrame { background: rgb(255,255,170); border: 2px solid rgb(106,106,106); }"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  picture_ = new QLabel(this);
  picture_->setFixedSize(32, 32);
  layout->addWidget(picture_, 0, Qt::AlignCenter);
}
