#pragma once

#include <QLabel>

// Tells a screen reader what happened away from the focus: one's own status set, new
// messages, a colleague back. Qt 6.4 has no announcement event for AT-SPI, but a reader
// speaks a notification as it appears: each text is shown afresh as an object of the
// notification role. It takes no room on screen; the status bar shows the texts that matter.
class Announcer : public QLabel {
  Q_OBJECT
 public:
  explicit Announcer(QWidget* parent);
  void announce(const QString& text);
};
