#pragma once

#include <QFrame>

class QLabel;

// A state's large picture in its light yellow frame, as the board and the status
// dialog show it.
class StateIconFrame : public QFrame {
  Q_OBJECT
 public:
  explicit StateIconFrame(QWidget* parent);
  QLabel* picture() const { return picture_; }

 private:
  QLabel* picture_;
};
