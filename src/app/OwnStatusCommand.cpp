/*
 * Sets the current user's own status from the command line without a window. It checks that a
 * database location is set and exists, opens it, and hands the request to SetOwnStatus. On success
 * the outcome's message goes to stdout, otherwise to stderr. The exit code is 0 only when the
 * status was written.
 */
#include "app/OwnStatusCommand.h"

#include <QCoreApplication>
#include <QTextStream>

#include "app/CommandLine.h"
#include "core/data/DbLocation.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "core/platform/SystemNames.h"
#include "core/sql/SqlDatabase.h"
#include "core/status/OwnStatus.h"

int RunOwnStatus(const CommandLine& line) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  try {
    const QString location = GetDBPath();
    // A location that is named but cannot be opened is not one that was never set.
    if (const QString named = location.trimmed().isEmpty() ? NamedDBPath() : location;
        !named.trimmed().isEmpty() && !LocationExists(named)) {
      err << "pellora: "
          << QCoreApplication::translate(
                 "OwnStatusCommand", "The database file %1 was not found: the status was not set.")
                 .arg(named)
          << "\n";
      return 1;
    }
    if (location.trimmed().isEmpty()) {
      err << "pellora: "
          << QCoreApplication::translate(
                 "OwnStatusCommand",
                 "No database location is set: start Pellora once to choose it.")
          << "\n";
      return 1;
    }
    SqlDatabase db;
    db.setLocation(location);
    const OwnStatusOutcome outcome =
        SetOwnStatus(db, SystemNames::logonName(),
                     {line.statusValue(), line.noteValue(), line.backValue()}, Clock::now());
    (outcome.written ? out : err) << (outcome.written ? "" : "pellora: ") << outcome.message
                                  << "\n";
    return outcome.written ? 0 : 1;
  } catch (const AppError& e) {
    err << "pellora: "
        << QCoreApplication::translate("OwnStatusCommand", "The status was not set: %1")
               .arg(e.message())
        << "\n";
  } catch (const std::exception& e) {
    // Same message as the AppError handler, for standard exceptions; e.what() is read as UTF-8.
    err << "pellora: "
        << QCoreApplication::translate("OwnStatusCommand", "The status was not set: %1")
               .arg(QString::fromUtf8(e.what()))
        << "\n";
  }
  return 1;
}
