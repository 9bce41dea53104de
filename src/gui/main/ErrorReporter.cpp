#include "gui/main/ErrorReporter.h"

#include <QFile>
#include <QScopeGuard>

#include "core/Session.h"
#include "core/platform/AppError.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Clock.h"
#include "core/platform/DateTimeText.h"
#include "core/platform/SystemNames.h"
#include "gui/seams/Prompts.h"

namespace {
constexpr int kErrorLogWaitMs = 2000;
}

QString ErrorReporter::QGetComputerName() {
  return withContext(QStringLiteral("TfrmMain.QGetComputerName>"),
                     [] { return SystemNames::computerName(); });
}

void ErrorReporter::report(const QString& senderType, const AppError& e) {
  const QString message = e.message();
  QString insertFailure;
  bool insertFailed = false;
  try {
    // A failure is often a lock held elsewhere: the log waits a little for it, then the
    // local file takes the case.
    SqlDatabase& db = m_session.db();
    const int usual = db.busyTimeoutMs();
    db.setBusyTimeoutMs(kErrorLogWaitMs);
    const auto restore = qScopeGuard([&db, usual] { db.setBusyTimeoutMs(usual); });
    m_session.errorLog().insert(senderType, message, m_session.logonName(), QGetComputerName());
  } catch (const std::exception& insertError) {
    insertFailed = true;
    const auto* own = dynamic_cast<const AppError*>(&insertError);
    insertFailure = own ? own->message() : QString::fromLocal8Bit(insertError.what());
  }
  // Prompts keeps this box on top by its caption: the two read the same text.
  Prompts::show(MsgType::Plain, MsgButtons::Ok,
                tr("Exception\r\nType = %1\r\nMessage = %2").arg(e.typeName(), message),
                tr("Exception"));
  if (!insertFailed) return;
  // The local log keeps the last case only; a log that cannot be written is given up
  // quietly, the handler itself must not fail.
  const QString stamp = DateTimeText::toDisplay(Clock::now());
  // Two lines exactly: line breaks inside a message (quoted SQL) become blanks.
  auto oneLine = [](QString m) {
    return m.replace(QStringLiteral("\r\n"), QStringLiteral(" "))
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '));
  };
  QFile f(AppPaths::writableAppFile(QStringLiteral("ErrLog.txt")));
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    f.write(
        (stamp + QStringLiteral(" : ") + oneLine(message) + QStringLiteral("\r\n")).toLocal8Bit());
    f.write((stamp + QStringLiteral(" : ") + oneLine(insertFailure) + QStringLiteral("\r\n"))
                .toLocal8Bit());
  }
}
