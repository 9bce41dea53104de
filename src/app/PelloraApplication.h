#pragma once

#include <QApplication>

// The application object: no exception ever leaves an event handler into Qt; whatever
// reaches notify goes to the application-wide handler, named after its receiver.
class PelloraApplication : public QApplication {
  Q_OBJECT
 public:
  PelloraApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};
