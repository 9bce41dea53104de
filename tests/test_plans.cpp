/*
 * Checks the plan rules on hand-made plans of one user in 2026. The first test asks which plan's
 * state the board shows at a given moment and until when; the second asks which plan starts next.
 * Each test runs a table of named cases, so a failure reports its case.
 */
#include <gtest/gtest.h>

#include "core/status/PlanRules.h"

namespace {
QDateTime at(int m, int d, int h = 0, int min = 0) {
  return QDateTime(QDate(2026, m, d), QTime(h, min));
}
// All plans belong to user 7; fields not set here keep Plan's defaults.
Plan plan(qint64 id, int state, QDateTime start, QDateTime end) {
  Plan p;
  p.id = id;
  p.userId = 7;
  p.stateId = state;
  p.start = start;
  p.end = end;
  return p;
}
// Home every Friday (2026-03-06 is a Friday) until the end of March, all day.
Plan everyFriday(qint64 id = 2) {
  // The first stretch runs on Friday 6 March, midnight to midnight. The cases expect each repeat
  // to be just as long, so the Friday of 13 March ends on the 14th.
  Plan p = plan(id, 8, at(3, 6), at(3, 7));
  p.repeatDays[5] = true;
  p.repeatUntil = QDate(2026, 3, 31);
  return p;
}
constexpr int kHoliday = 7;
constexpr int kHome = 8;
}  // namespace

// What the board shows of a person with plans: the state of the plan in force and when it
// ends, or their own status (0).
TEST(PlanRules, ThePlanInForceFollowsStartsRepeatsOverlapsAndStatusesSetByHand) {
  // The end is exclusive: the plan is in force at 23:59 on the 20th and gone at midnight on the
  // 21st.
  Plan holiday = plan(1, kHoliday, at(3, 16), at(3, 21));  // Mon 16 to Fri 20 March, whole days
  Plan cancelled = holiday;
  cancelled.cancelled = true;
  Plan noDays = everyFriday();
  noDays.repeatDays = {};
  // As the later start, this plan wins on 18 March from 12:00 until 14:00, when the holiday shows
  // again.
  Plan lunchOut = plan(3, 4, at(3, 18, 12, 0), at(3, 18, 14, 0));  // inside the holiday
  struct Case {
    const char* name;
    std::vector<Plan> plans;
    QDateTime now;
    // A plan shows only if its current stretch began after this moment. A status set at the very
    // start, 16 March 00:00, already wins, and an invalid time counts as no status at all.
    QDateTime statusSetAt;
    int state;      // 0: no plan in force
    QDateTime end;  // of the stretch in force
  } cases[] = {
      {"before the holiday", {holiday}, at(3, 15, 23, 59), at(3, 15, 18), 0, {}},
      {"its first moment", {holiday}, at(3, 16), at(3, 15, 18), kHoliday, at(3, 21)},
      {"its last minute", {holiday}, at(3, 20, 23, 59), at(3, 15, 18), kHoliday, at(3, 21)},
      {"after it", {holiday}, at(3, 21), at(3, 15, 18), 0, {}},
      {"a status set before it gives way",
       {holiday},
       at(3, 17, 9),
       at(3, 13, 17),
       kHoliday,
       at(3, 21)},
      {"a status set during it wins", {holiday}, at(3, 17, 9), at(3, 17, 8, 30), 0, {}},
      {"a status set at its start wins", {holiday}, at(3, 17, 9), at(3, 16), 0, {}},
      {"no status at all", {holiday}, at(3, 17, 9), QDateTime(), kHoliday, at(3, 21)},
      {"cancelled", {cancelled}, at(3, 17, 9), at(3, 13, 17), 0, {}},
      {"a Friday of the repeat", {everyFriday()}, at(3, 13, 10), at(3, 12, 17), kHome, at(3, 14)},
      {"a Thursday between", {everyFriday()}, at(3, 12, 10), at(3, 11, 17), 0, {}},
      {"the last Friday before the repeat ends",
       {everyFriday()},
       at(3, 27, 10),
       at(3, 26, 17),
       kHome,
       at(3, 28)},
      {"after the repeat ends", {everyFriday()}, at(4, 3, 10), at(4, 2, 17), 0, {}},
      {"a status set last Friday gives way this Friday",
       {everyFriday()},
       at(3, 13, 10),
       at(3, 6, 11),
       kHome,
       at(3, 14)},
      {"a repeat without days runs once", {noDays}, at(3, 6, 10), at(3, 5, 17), kHome, at(3, 7)},
      {"... and not again", {noDays}, at(3, 13, 10), at(3, 12, 17), 0, {}},
      {"the later start wins an overlap",
       {holiday, lunchOut},
       at(3, 18, 13),
       at(3, 13, 17),
       4,
       at(3, 18, 14)},
      {"the earlier one again once it ends",
       {holiday, lunchOut},
       at(3, 18, 14),
       at(3, 13, 17),
       kHoliday,
       at(3, 21)},
      {"a repeat inside the holiday",
       {holiday, everyFriday()},
       at(3, 20, 10),
       at(3, 13, 17),
       kHome,
       at(3, 21)},
  };
  // Without a plan in force the state counts as 0 and no end is compared.
  for (const Case& c : cases) {
    const auto span = PlanInForce(c.plans, c.now, c.statusSetAt);
    EXPECT_EQ(span ? span->plan->stateId : 0, c.state) << c.name;
    if (span) {
      EXPECT_EQ(span->end, c.end) << c.name;
    }
  }
}

TEST(PlanRules, TheNextPlanIsTheFirstStretchToStartWithinTwoWeeks) {
  const Plan holiday = plan(1, kHoliday, at(3, 16), at(3, 21));
  const std::vector<Plan> plans = {holiday, everyFriday()};
  struct Case {
    const char* name;
    QDateTime now;
    int state;
    QDateTime start;
  } cases[] = {
      {"a Friday comes first", at(3, 10, 9), kHome, at(3, 13)},
      {"then the holiday", at(3, 14, 9), kHoliday, at(3, 16)},
      {"during the holiday, its Friday", at(3, 17, 9), kHome, at(3, 20)},
      {"nothing left", at(3, 28, 9), 0, {}},
  };
  for (const Case& c : cases) {
    // A plan that is already running does not count, so on the 17th the next plan is Friday the
    // 20th. On the 28th the next Friday, 3 April, is past repeatUntil, so nothing is left.
    const auto next = NextPlan(plans, c.now);
    EXPECT_EQ(next ? next->plan->stateId : 0, c.state) << c.name;
    if (next) {
      EXPECT_EQ(next->start, c.start) << c.name;
    }
  }
  // Fifteen days ahead is beyond the horizon.
  EXPECT_FALSE(NextPlan({holiday}, at(3, 1, 0)).has_value());
  // From 2 March 01:00 to the holiday's start on the 16th is 13 days 23 hours, inside the two
  // weeks.
  EXPECT_TRUE(NextPlan({holiday}, at(3, 2, 1)).has_value());
}
