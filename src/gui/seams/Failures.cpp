#include "gui/seams/Failures.h"

#include <QDebug>

#include "core/platform/AppError.h"

namespace {
Failures::Sink sink;
const void* sinkOwner = nullptr;
}  // namespace

namespace Failures {
void setSink(Sink s, const void* owner) {
  sink = std::move(s);
  sinkOwner = owner;
}

bool hasSink() {
  return static_cast<bool>(sink);
}

void removeSink(const void* owner) {
  if (owner != sinkOwner) return;
  sink = nullptr;
  sinkOwner = nullptr;
}

void reportAs(const QString& senderType, const AppError& e) {
  if (sink)
    sink(senderType, e);
  else
    qCritical().noquote() << "Unhandled failure:" << e.message();
}

void report(const QObject* sender, const AppError& e) {
  reportAs(sender ? QString::fromLatin1(sender->metaObject()->className())
                  : QStringLiteral("TApplication"),
           e);
}

void guard(const QObject* sender, const std::function<void()>& f) {
  try {
    f();
  } catch (const AppError& e) {
    report(sender, e);
  } catch (const std::exception& e) {
    report(sender, AppError(QString::fromLocal8Bit(e.what())));
  }
}
}  // namespace Failures
