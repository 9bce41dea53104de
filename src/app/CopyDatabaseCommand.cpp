/*
 * Copies a database file into PostgreSQL from the command line and then retires the file. It finds
 * the flag anywhere in the arguments and takes the two arguments after it, then copies and prints
 * a row count for each table. It then marks the old file as moved so clients stop writing it. Exit
 * code 2 means wrong usage and 1 a failed copy or a copy whose file could not be marked; 0 means
 * both steps returned without throwing.
 */
#include "app/CopyDatabaseCommand.h"

#include <QCoreApplication>
#include <QTextStream>

#include "core/data/DatabaseCopy.h"
#include "core/data/MovedDatabase.h"
#include "core/platform/AppError.h"

int RunCopyDatabase(const QStringList& arguments) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  // The flag may sit anywhere and needs two arguments after it: for {prog, --copy-database, a.db},
  // at is 1 and at + 2 is 3, which is not below size 3, so the usage line is printed.
  const qsizetype at = arguments.indexOf(QStringLiteral("--copy-database"));
  if (at < 0 || at + 2 >= arguments.size()) {
    err << QCoreApplication::translate("CopyDatabaseCommand",
                                       "usage: pellora --copy-database FILE postgresql://...")
        << "\n";
    return 2;
  }
  const QString file = arguments[at + 1];
  const QString uri = arguments[at + 2];
  try {
    const auto copied = CopyDatabase(file, uri);
    out << QCoreApplication::translate("CopyDatabaseCommand",
                                       "Copied %1 into the PostgreSQL database:")
               .arg(file)
        << "\n";
    for (const auto& [table, rows] : copied) {
      // %n chooses the plural form from an int, so the row count is narrowed before it is passed
      // to translate.
      const int count = static_cast<int>(rows);
      out << "  "
          << QCoreApplication::translate("CopyDatabaseCommand", "%1: %n rows", nullptr, count)
                 .arg(table)
          << "\n";
    }
    out << QCoreApplication::translate("CopyDatabaseCommand", "Row counts checked.") << "\n";
    // The old file must not stay live: a client that opens it is told where the office went.
    try {
      // A throw from here reaches the inner handler rather than the copy-failure handlers below,
      // so the user is never told that nothing was written after the copy had succeeded.
      const bool locked = MarkMoved(file, uri);
      out << QCoreApplication::translate("CopyDatabaseCommand",
                                         "The file is marked as moved to %1: a client that opens "
                                         "it says so, offers to switch, and writes it no more.")
                 .arg(LocationForEveryone(uri))
          << "\n";
      // A file that is marked but still writable only gets a warning; the exit code stays 0.
      if (!locked)
        out << QCoreApplication::translate(
                   "CopyDatabaseCommand",
                   "Its write permission could not be taken away: clients of an earlier version "
                   "may still write it. Make it read-only by hand.")
            << "\n";
    } catch (const AppError& e) {
      err << QCoreApplication::translate("CopyDatabaseCommand",
                                         "The copy is complete, but the file could not be marked "
                                         "as moved: %1\nMake it read-only by hand, so that "
                                         "nobody goes on using it.")
                 .arg(e.message())
          << "\n";
      // Exit 1 although the data was copied, so a calling script learns that the old file may
      // still be in use.
      return 1;
    }
    return 0;
  } catch (const AppError& e) {
    err << QCoreApplication::translate("CopyDatabaseCommand",
                                       "The copy failed and nothing was written: %1")
               .arg(e.message())
        << "\n";
  } catch (const std::exception& e) {
    // Same message as the AppError handler, for failures that arrive as standard exceptions;
    // e.what() is taken as UTF-8.
    err << QCoreApplication::translate("CopyDatabaseCommand",
                                       "The copy failed and nothing was written: %1")
               .arg(QString::fromUtf8(e.what()))
        << "\n";
  }
  // Reached only after one of the two outer handlers has printed its message.
  return 1;
}
