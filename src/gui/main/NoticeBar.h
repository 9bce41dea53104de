#pragma once

#include <QFrame>

class QLabel;
class QToolButton;

// The notice that matters (a colleague back, a change waiting, the board out of date), in a
// row of its own under the board: its text wraps, so it is read whole at any width the
// window takes. A notice the user may put away has a button that does.
class NoticeBar : public QFrame {
  Q_OBJECT
 public:
  explicit NoticeBar(QWidget* parent);
  // Shows the text (empty: hides the bar); the tooltip carries the whole text and why.
  void showNotice(const QString& text, const QString& toolTip, bool dismissable);
  QString text() const;
  QString toolTip() const;

 signals:
  void dismissed();

 private:
  QLabel* m_text = nullptr;
  QToolButton* m_dismiss = nullptr;
};
