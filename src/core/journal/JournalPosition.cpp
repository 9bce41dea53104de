#include "core/journal/JournalPosition.h"

#include <algorithm>

#include "core/journal/StatusJournal.h"

bool NeedsWriterMarks(const JournalPosition& from, const std::vector<qint32>& ids) {
  if (from.hasHoles()) return true;
  qint32 expected = from.settled;
  for (const qint32 id : ids) {
    if (id <= from.settled) continue;
    if (id != expected + 1) return true;
    expected = id;
  }
  return false;
}

JournalPosition Advance(const JournalPosition& from, const std::vector<qint32>& ids,
                        const SqlEngine::WriterMarks& marks) {
  qint32 pos = from.settled;
  if (from.hasHoles() && marks.finishedBelow >= from.holesMark) pos = from.holesUpTo;
  qint32 top = pos;
  bool contiguous = true;
  for (const qint32 id : ids) {
    top = std::max(top, id);
    if (!contiguous || id <= pos) continue;
    if (id == pos + 1)
      pos = id;
    else
      contiguous = false;
  }
  if (top == pos) return {pos, 0, 0};
  // An engine whose holes never fill. Otherwise even a read that found no writer running
  // waits for the next: one that began before it may have ended before its marks were taken.
  if (marks.mark == 0) return {top, 0, 0};
  // Waiting still for the writers first seen; a newer mark would move on under a steady load.
  if (from.holesUpTo > pos) return {pos, from.holesUpTo, from.holesMark};
  return {pos, top, marks.mark};
}

JournalPosition AfterListing(const JournalPosition& from, qint32 newest,
                             const std::vector<qint32>& ids, const SqlEngine::WriterMarks& marks) {
  const qint32 untrimmed =
      static_cast<qint32>(std::max<qint64>(0, qint64{newest} - kJournalKeep - 1));
  JournalPosition start{untrimmed, 0, 0};
  if (marks.mark != 0) {
    // A position above the newest row, or a mark the server has not reached yet, belongs to
    // a journal that started again: read as at a first start.
    const bool again = std::max(from.settled, from.holesUpTo) > newest ||
                       (from.hasHoles() && marks.mark < from.holesMark);
    const JournalPosition kept = again ? JournalPosition{} : from;
    if (kept.hasHoles() && marks.finishedBelow < kept.holesMark) return kept;
    start = {kept.hasHoles() ? kept.holesUpTo : kept.settled, 0, 0};
  }
  // Advance passes over the ids at or below where it starts.
  return Advance(start, ids, marks);
}
