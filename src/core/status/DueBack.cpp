/*
 * Proposes a due-back moment from three rules taken in turn, lunch after minutes away and start of
 * work after both, each overwriting the date or time an earlier one set; a rule that does not
 * apply leaves its fields empty.
 */
#include "core/status/DueBack.h"

DueBackProposal ProposeDueBack(const DueBackRules& state, const WorkPattern& user,
                               const QDateTime& now) {
  DueBackProposal p;
  if (state.defaultMinAway > 0) {
    const QDateTime due = now.addSecs(qint64{state.defaultMinAway} * 60);
    p.date = due.date();
    p.time = due.time();
  }
  if (state.useLunchTime) {
    const QDateTime due = now.addSecs(qint64{user.lunchMin} * 60);
    p.date = due.date();
    p.time = due.time();
  }
  if (state.useStartTime) {
    p.time = user.workStart;
    // Today counts while the start of work has not yet passed.
    const QDate base = now.time() > user.workStart ? now.date().addDays(1) : now.date();
    int offset = 0;
    const bool anyDay = std::find(user.days.begin(), user.days.end(), true) != user.days.end();
    if (anyDay) {
      const int d = base.dayOfWeek() % 7 + 1;  // 1 = Sunday .. 7 = Saturday
      int found = -1;
      for (int w = d; w <= 7 && found < 0; ++w)
        if (user.days[w - 1]) found = w - d;
      // Wraps into next week: with base a Friday (d = 6) and only Monday worked (w = 2), the first
      // loop finds nothing and found = 2 + 7 - 6 = 3, so Friday plus three days is Monday.
      for (int w = 1; w <= 7 && found < 0; ++w)
        if (user.days[w - 1]) found = w + 7 - d;
      offset = found;
    }
    p.date = base.addDays(offset);
  }
  return p;
}
