#pragma once

#include <QCoreApplication>
#include <QString>

class AppError;
class Session;

// The application-wide handler of failures: a row in the shared error log, the
// "Exception" box, and ErrLog.txt beside the program when the row cannot be written.
class ErrorReporter {
  Q_DECLARE_TR_FUNCTIONS(ErrorReporter)

 public:
  explicit ErrorReporter(Session& session) : m_session(session) {}
  void report(const QString& senderType, const AppError& e);
  static QString QGetComputerName();

 private:
  Session& m_session;
};
