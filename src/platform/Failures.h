#pragma once

#include <QObject>
#include <functional>

class AppError;

// Where failures that no code caught end: the application-wide handler installs itself
// here. Qt never sees an exception leave an event handler: every handler that Qt calls
// runs through guard().
namespace Failures {
using Sink = std::function<void(const QString& senderType, const AppError& e)>;
void setSink(Sink s);
void report(const QObject* sender, const AppError& e);
void reportAs(const QString& senderType, const AppError& e);

// Runs f; a failure goes to the sink with the sender's class name.
void guard(const QObject* sender, const std::function<void()>& f);
}  // namespace Failures
