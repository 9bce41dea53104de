#include "app/CopyDatabaseCommand.h"

#include <QTextStream>

#include "core/data/DatabaseCopy.h"
#include "core/data/MovedDatabase.h"
#include "core/platform/AppError.h"

int RunCopyDatabase(const QStringList& arguments) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  const qsizetype at = arguments.indexOf(QStringLiteral("--copy-database"));
  if (at < 0 || at + 2 >= arguments.size()) {
    err << "usage: pellora --copy-database FILE postgresql://...\n";
    return 2;
  }
  const QString file = arguments[at + 1];
  const QString uri = arguments[at + 2];
  try {
    const auto copied = CopyDatabase(file, uri);
    out << "Copied " << file << " into the PostgreSQL database:\n";
    for (const auto& [table, rows] : copied) out << "  " << table << ": " << rows << " rows\n";
    out << "Row counts checked.\n";
    // The old file must not stay live: a client that opens it is told where the office went.
    try {
      const bool locked = MarkMoved(file, uri);
      out << "The file is marked as moved to " << LocationForEveryone(uri)
          << ": a client that opens it says so, offers to switch, and writes it no more.\n";
      if (!locked)
        out << "Its write permission could not be taken away: clients of an earlier version "
               "may still write it. Make it read-only by hand.\n";
    } catch (const AppError& e) {
      err << "The copy is complete, but the file could not be marked as moved: " << e.message()
          << "\nMake it read-only by hand, so that nobody goes on using it.\n";
      return 1;
    }
    return 0;
  } catch (const AppError& e) {
    err << "The copy failed and nothing was written: " << e.message() << "\n";
  } catch (const std::exception& e) {
    err << "The copy failed and nothing was written: " << e.what() << "\n";
  }
  return 1;
}
