#pragma once

#include <QObject>
#include <functional>

class AppError;

// Where failures that no code caught end: the application-wide handler installs itself
// here. Qt never sees an exception leave an event handler: every handler that Qt calls
// runs through guard().
namespace Failures {
using Sink = std::function<void(const QString& senderType, const AppError& e)>;
// The owner names who installed the sink; only that owner's removal takes it away.
void setSink(Sink s, const void* owner = nullptr);
void removeSink(const void* owner);
bool hasSink();
void report(const QObject* sender, const AppError& e);
void reportAs(const QString& senderType, const AppError& e);

// Runs f; a failure goes to the sink with the sender's class name.
void guard(const QObject* sender, const std::function<void()>& f);
}  // namespace Failures
