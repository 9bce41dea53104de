#include <QDateTime>
#include <QFile>

#include "core/platform/AppError.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Clock.h"
#include "core/platform/DateTimeText.h"
#include "gui/seams/Prompts.h"
#include "core/platform/SystemNames.h"
#include "app/TfrmMain.h"

QString TfrmMain::QGetComputerName() {
  return withContext(QStringLiteral("TfrmMain.QGetComputerName>"), [] { return SystemNames::computerName(); });
}

void TfrmMain::AppException(const QString& senderType, const AppError& e) {
  const QString message = e.message();
  QString insertFailure;
  bool insertFailed = false;
  try {
    ErrorQuery.close();
    // The engine's own clock stamps the row, in the program's date-time text.
    ErrorQuery.setText(
        QStringLiteral("INSERT INTO errorlog (eventtime,severity,class,message,username,computername) "
                       "VALUES(datetime('now','localtime'),3,'") +
        QuoteText(senderType) + QStringLiteral("',") + QStringLiteral("'") + QuoteText(message) + QStringLiteral("','") +
        QuoteText(LogonName) + QStringLiteral("','") + QuoteText(QGetComputerName()) + QStringLiteral("');"));
    ErrorQuery.execSql();
  } catch (const AppError& insertError) {
    insertFailed = true;
    insertFailure = insertError.message();
  } catch (const std::exception& insertError) {
    insertFailed = true;
    insertFailure = QString::fromLocal8Bit(insertError.what());
  }
  ErrorQuery.close();
  Prompts::show(MsgType::Plain, MsgButtons::Ok,
                QStringLiteral("Exception\r\nType = ") + e.typeName() + QStringLiteral("\r\n") + QStringLiteral("Message = ") +
                    message,
                QStringLiteral("Exception"));
  if (!insertFailed) return;
  // The local log keeps the last case only; a log that cannot be written is given up
  // quietly, the handler itself must not fail.
  const QString stamp = DateTimeText::toDisplay(Clock::now());
  // Two lines exactly: line breaks inside a message (quoted SQL) become blanks.
  auto oneLine = [](QString m) { return m.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' ')); };
  QFile f(AppPaths::appFile(QStringLiteral("ErrLog.txt")));
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    f.write((stamp + QStringLiteral(" : ") + oneLine(message) + QStringLiteral("\r\n")).toLocal8Bit());
    f.write((stamp + QStringLiteral(" : ") + oneLine(insertFailure) + QStringLiteral("\r\n")).toLocal8Bit());
  }
}

void TfrmMain::Exception1Click() { throw AppError(QStringLiteral("QS Test Exception")); }
