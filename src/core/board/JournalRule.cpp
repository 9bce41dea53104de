#include "core/board/JournalRule.h"

bool CanUseJournal(std::int32_t lastDeltaId, std::uint32_t newest) {
  const std::int64_t behind = std::int64_t{newest} - std::int64_t{lastDeltaId};
  return behind >= 0 && behind <= kJournalKeep + 1;
}

QString NoteOnOneLine(const QString& note) {
  QString s = note;
  s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  // A lone CR or LF would break the line in a list cell as well.
  s.replace(QLatin1Char('\r'), QLatin1Char(' '));
  s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return s;
}
