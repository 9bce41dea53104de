/*
 * Checks the pure functions that move a board's journal read position. Advance takes a position
 * and the ids just read, AfterListing takes a position after a whole listing, and NeedsWriterMarks
 * says when the writer marks must be fetched first. Each case is a table row: a starting
 * JournalPosition {settled, holesUpTo, holesMark}, the ids read, the marks {finishedBelow, mark}
 * and the position expected. The loops compare all three fields separately so a failure names the
 * field that differs.
 */
#include <gtest/gtest.h>

#include "core/journal/JournalPosition.h"

namespace {
// One table row: from is the position before the read, ids are the journal ids read after it, and
// expected is what Advance must return for them.
struct Case {
  const char* what;
  JournalPosition from;
  std::vector<qint32> ids;
  SqlEngine::WriterMarks marks;  // {finishedBelow, mark}
  JournalPosition expected;
};
}  // namespace

// Worked case "a writer running": from {4,0,0}, ids 5, 7, 8 and marks {100,110} leave 6 missing,
// so settled stops at 5, holesUpTo keeps 8 and holesMark keeps 110. Later, once finishedBelow
// reaches 110 (marks {110,120}), the same board jumps to {9,0,0}. With marks {0,0}, as on a file,
// the hole is skipped at once.
TEST(JournalPosition, StaysBelowAHoleUntilTheWritersSeenThenHaveEnded) {
  const Case cases[] = {
      {"rows without a hole", {4, 0, 0}, {5, 6, 7}, {0, 0}, {7, 0, 0}},
      {"nothing new", {4, 0, 0}, {}, {0, 0}, {4, 0, 0}},
      {"a file: a hole is for good", {4, 0, 0}, {5, 7}, {0, 0}, {7, 0, 0}},
      {"a writer running: wait below the hole", {4, 0, 0}, {5, 7, 8}, {100, 110}, {5, 8, 110}},
      {"no writer seen running: wait one read still", {4, 0, 0}, {5, 7}, {110, 110}, {5, 7, 110}},
      {"...and past it at the next", {5, 7, 110}, {7}, {110, 111}, {7, 0, 0}},
      {"the hole filled", {5, 8, 110}, {6, 7, 8}, {100, 112}, {8, 0, 0}},
      {"still waiting: the first mark is kept", {5, 8, 110}, {7, 8, 9}, {105, 120}, {5, 8, 110}},
      {"the writers ended: past the old holes", {5, 8, 110}, {7, 8, 9}, {110, 120}, {9, 0, 0}},
      {"past the old holes, waiting on a new one",
       {5, 8, 110},
       {7, 8, 11},
       {110, 120},
       {8, 11, 120}},
      {"a hole at the very start", {0, 0, 0}, {2}, {1, 5}, {0, 2, 5}},
  };
  for (const Case& c : cases) {
    // Names the case in any failure reported inside the loop.
    SCOPED_TRACE(c.what);
    const JournalPosition to = Advance(c.from, c.ids, c.marks);
    EXPECT_EQ(to.settled, c.expected.settled);
    EXPECT_EQ(to.holesUpTo, c.expected.holesUpTo);
    EXPECT_EQ(to.holesMark, c.expected.holesMark);
  }
  // The marks cost the server a statement: asked only where there is a hole.
  EXPECT_FALSE(NeedsWriterMarks({4, 0, 0}, {5, 6}));
  EXPECT_TRUE(NeedsWriterMarks({4, 0, 0}, {6}));
  EXPECT_TRUE(NeedsWriterMarks({5, 8, 110}, {}));
}

// After the whole listing is read, a row that a writer still running drew below the newest
// ones must be read when it commits, however many writers drew ids after it.
TEST(JournalPosition, AListingKeepsTheBoardBelowRowsAWriterStillRunningMayCommit) {
  // As Case, with newest, the highest id the listing saw.
  struct ListingCase {
    const char* what;
    JournalPosition from;
    qint32 newest;
    std::vector<qint32> ids;
    SqlEngine::WriterMarks marks;
    JournalPosition expected;
  };
  // Inclusive id list: range(50, 100) gives 51 ids, 50 to 100.
  auto range = [](qint32 first, qint32 last) {
    std::vector<qint32> ids;
    for (qint32 id = first; id <= last; ++id) ids.push_back(id);
    return ids;
  };
  // Case "far behind": from {3,0,0} with newest 100 and marks {100,110}, the writers are still
  // running (100 is below 110), so settled stays 3 and the board waits at {3,100,110}. Cases where
  // settled or holesMark lie above what the listing and marks show (500 over newest 100, mark 5000
  // over 120) restart from settled 0.
  const ListingCase cases[] = {
      {"a file: the rows below the newest were trimmed",
       {3, 0, 0},
       100,
       range(50, 100),
       {0, 0},
       {100, 0, 0}},
      {"a board already up to date", {90, 0, 0}, 100, range(49, 100), {110, 110}, {100, 0, 0}},
      {"sixty writers at once, only the last committed",
       {0, 0, 0},
       60,
       {60},
       {100, 110},
       {0, 60, 110}},
      {"a board far behind waits for the writers running",
       {3, 0, 0},
       100,
       range(50, 100),
       {100, 110},
       {3, 100, 110}},
      {"still waiting for the writers first seen",
       {0, 60, 110},
       70,
       {60, 70},
       {105, 120},
       {0, 60, 110}},
      {"those writers ended", {0, 60, 110}, 70, range(1, 70), {110, 120}, {70, 0, 0}},
      {"those writers ended, a newer one runs",
       {0, 60, 110},
       70,
       {60, 70},
       {110, 120},
       {60, 70, 120}},
      {"a journal that started again: read as at a first start",
       {500, 0, 0},
       100,
       range(50, 100),
       {110, 110},
       {0, 100, 110}},
      {"...while waiting below a hole",
       {20, 500, 110},
       100,
       range(50, 100),
       {105, 120},
       {0, 100, 120}},
      {"another server behind the address",
       {20, 90, 5000},
       100,
       range(50, 100),
       {105, 120},
       {0, 100, 120}},
  };
  for (const ListingCase& c : cases) {
    SCOPED_TRACE(c.what);
    const JournalPosition to = AfterListing(c.from, c.newest, c.ids, c.marks);
    EXPECT_EQ(to.settled, c.expected.settled);
    EXPECT_EQ(to.holesUpTo, c.expected.holesUpTo);
    EXPECT_EQ(to.holesMark, c.expected.holesMark);
  }
}
