#pragma once

#include <QtGlobal>
#include <vector>

#include "core/sql/engine/SqlEngine.h"

// How far a board has read the journal. A server draws an id before its row commits, so a
// row may still land below one already read: the position stays below such a hole until
// every writer that was running when it was seen has ended, and the rows above it are read
// again meanwhile (showing a row twice changes nothing).
struct JournalPosition {
  qint32 settled = 0;    // every row at or below it was read, or will never come
  qint32 holesUpTo = 0;  // the highest id read when the holes above `settled` were seen
  qint64 holesMark = 0;  // the writers' mark then
  bool hasHoles() const { return holesUpTo > settled; }
  bool operator==(const JournalPosition&) const = default;
};

// Whether reading these ids (ascending, all above `from.settled`) needs the writers' marks.
bool NeedsWriterMarks(const JournalPosition& from, const std::vector<qint32>& ids);
// The position after reading them, with the marks of the same read.
JournalPosition Advance(const JournalPosition& from, const std::vector<qint32>& ids,
                        const SqlEngine::WriterMarks& marks);
// The position after a listing read with the journal's ids (ascending) and the writers'
// marks of the same read. Rows below the newest may have been trimmed, while a writer still
// running may have drawn an id among them that the listing does not show yet: a server's
// board keeps the position it had read to until the writers seen then have ended.
JournalPosition AfterListing(const JournalPosition& from, qint32 newest,
                             const std::vector<qint32>& ids, const SqlEngine::WriterMarks& marks);
