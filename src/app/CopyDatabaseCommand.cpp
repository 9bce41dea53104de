#include "app/CopyDatabaseCommand.h"

#include <QTextStream>

#include "core/data/DatabaseCopy.h"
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
    out << "Row counts checked; the file was left as it was.\n";
    return 0;
  } catch (const AppError& e) {
    err << "The copy failed and nothing was written: " << e.message() << "\n";
  } catch (const std::exception& e) {
    err << "The copy failed and nothing was written: " << e.what() << "\n";
  }
  return 1;
}
