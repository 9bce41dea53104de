#include "gui/seams/Failures.h"

#include <QDebug>
#include <QMetaClassInfo>

#include "core/platform/AppError.h"

namespace {
Failures::Sink sink;
const void* sinkOwner = nullptr;

// A window may carry the class name its failures were always logged under, so a
// renamed class keeps stored error logs reading the same.
QString loggedClass(const QObject* sender) {
  const QMetaObject* meta = sender->metaObject();
  const int index = meta->indexOfClassInfo("ErrorLogName");
  if (index >= 0) return QString::fromLatin1(meta->classInfo(index).value());
  return QString::fromLatin1(meta->className());
}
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
  reportAs(sender ? loggedClass(sender) : QStringLiteral("TApplication"), e);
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
