#pragma once

#include <QString>
#include <exception>
#include <string>
#include <utility>

// What a failure means for the one who tries again: Busy passes by itself (another
// client's lock, a deadlock, a conflict), Unreachable passes when the database is back (a
// lost connection, a server that restarts, a shared file that is not there), Refused does
// not pass by trying again.
// Moved: the database is a shared file the office moved away from; it is written no more,
// and what was meant for it waits for the new location.
enum class FailureKind { Refused, Busy, Unreachable, Moved };

// The one exception type of the program. Each layer that catches it may put its own
// context text in front of the message and throw it on; the type name stays the one
// given where the failure arose (engine failures, program failures, system failures).
class AppError : public std::exception {
 public:
  explicit AppError(QString message, QString typeName = QStringLiteral("Exception"),
                    FailureKind kind = FailureKind::Refused, QString code = QString());

  const QString& message() const { return message_; }
  const QString& typeName() const { return typeName_; }
  // The message as first raised, without the context texts put in front of it since.
  const QString& origin() const { return origin_; }
  FailureKind kind() const { return kind_; }
  // The engine's own code for the failure (SQLSTATE, the file engine's result code), or empty.
  const QString& code() const { return code_; }
  void prefix(const QString& context);
  // For a failure carried over from another thread as its texts.
  void setOrigin(const QString& origin) { origin_ = origin; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  QString message_;
  QString origin_;
  QString typeName_;
  FailureKind kind_;
  QString code_;
  std::string utf8_;
};

// Runs f; any failure leaves with `context` in front of its message.
template <class F>
decltype(auto) withContext(const QString& context, F&& f) {
  try {
    return std::forward<F>(f)();
  } catch (AppError& e) {
    e.prefix(context);
    throw;
  } catch (const std::exception& e) {
    throw AppError(context + QString::fromLocal8Bit(e.what()), QStringLiteral("Exception"));
  }
}
