#include <gtest/gtest.h>

#include "core/journal/StatusJournal.h"
#include "core/status/DueBack.h"

namespace {
WorkPattern weekdays(QTime start = QTime(9, 0), int lunch = 45) {
  WorkPattern w;
  w.days = {false, true, true, true, true, true, false};
  w.workStart = start;
  w.lunchMin = lunch;
  return w;
}
QDateTime at(int y, int m, int d, int h, int min, int s = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, min, s));
}
}  // namespace

TEST(DueBack, ProposalsFollowTheStateAndTheWorkingPattern) {
  WorkPattern sundayOnly = weekdays();
  sundayOnly.days = {true, false, false, false, false, false, false};
  WorkPattern noDays = weekdays();
  noDays.days = {};
  const DueBackRules lunch{0, true, false}, home{0, false, true}, five{5, false, false};
  // 2026-03-13 is a Friday.
  struct Case {
    const char* name;
    DueBackRules rules;
    WorkPattern user;
    QDateTime now;
    QDateTime expected;
  } cases[] = {
      {"lunch at noon", lunch, weekdays(QTime(9, 0), 45), at(2026, 3, 13, 12, 0),
       at(2026, 3, 13, 12, 45)},
      {"lunch of 0 minutes", lunch, weekdays(QTime(9, 0), 0), at(2026, 3, 13, 12, 0),
       at(2026, 3, 13, 12, 0)},
      {"lunch across midnight", lunch, weekdays(QTime(9, 0), 60), at(2026, 3, 13, 23, 30),
       at(2026, 3, 14, 0, 30)},
      {"default minutes", five, weekdays(), at(2026, 3, 13, 10, 0), at(2026, 3, 13, 10, 5)},
      {"lunch beats default minutes", DueBackRules{30, true, false}, weekdays(),
       at(2026, 3, 13, 12, 0), at(2026, 3, 13, 12, 45)},
      {"home on Friday evening", home, weekdays(), at(2026, 3, 13, 17, 0), at(2026, 3, 16, 9, 0)},
      {"home on Saturday morning", home, weekdays(), at(2026, 3, 14, 10, 0), at(2026, 3, 16, 9, 0)},
      {"home on Tuesday before the start", home, weekdays(), at(2026, 3, 10, 8, 30),
       at(2026, 3, 10, 9, 0)},
      {"home exactly at the start", home, weekdays(), at(2026, 3, 10, 9, 0), at(2026, 3, 10, 9, 0)},
      {"home one second after the start", home, weekdays(), at(2026, 3, 10, 9, 0, 1),
       at(2026, 3, 11, 9, 0)},
      {"Sunday only, Monday after the start", home, sundayOnly, at(2026, 3, 9, 10, 0),
       at(2026, 3, 15, 9, 0)},
      {"no work day, before the start", home, noDays, at(2026, 3, 10, 8, 0), at(2026, 3, 10, 9, 0)},
      {"no work day, after the start", home, noDays, at(2026, 3, 10, 10, 0), at(2026, 3, 11, 9, 0)},
      {"home at midnight", home, weekdays(), at(2026, 3, 13, 0, 0), at(2026, 3, 13, 9, 0)},
  };
  for (const auto& c : cases) {
    const DueBackProposal p = ProposeDueBack(c.rules, c.user, c.now);
    ASSERT_TRUE(p.date && p.time) << c.name;
    EXPECT_EQ(QDateTime(*p.date, *p.time), c.expected) << c.name;
  }
  const DueBackProposal none = ProposeDueBack(DueBackRules{}, weekdays(), at(2026, 3, 13, 12, 0));
  EXPECT_FALSE(none.date || none.time);  // the pickers keep what they showed
}

TEST(JournalRule, TheJournalIsUsedOnlyWhileItHoldsEveryMissingRow) {
  // The oldest kept id decides, not the distance to the newest: a peer's trim between two
  // reads can take rows the board still needs even when the newest is close.
  struct Case {
    qint32 last;
    quint32 newest;
    quint32 oldest;
    bool journal;
  } cases[] = {{0, 0, 0, true},       {0, 51, 1, true},       {0, 52, 2, false},
               {100, 151, 101, true}, {100, 152, 102, false}, {100, 100, 50, true},
               {100, 99, 49, false},  {5, 0, 0, false},       {10, 40, 12, false},
               {10, 40, 11, true},    {10, 40, 3, true},      {0, 4000000000u, 3999999950u, false}};
  for (const auto& c : cases)
    EXPECT_EQ(CanUseJournal(c.last, c.newest, c.oldest), c.journal)
        << c.last << " " << c.newest << " " << c.oldest;
}

TEST(JournalRule, NotesShowOnOneLine) {
  EXPECT_EQ(NoteOnOneLine("two\r\nlines"), "two lines");
  EXPECT_EQ(NoteOnOneLine("a\rb\nc"), "a\rb\nc");  // only CR LF pairs
  EXPECT_EQ(NoteOnOneLine("O'Brien"), "O'Brien");
}
