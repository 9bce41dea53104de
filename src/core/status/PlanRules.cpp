#include "core/status/PlanRules.h"

#include <algorithm>

bool Plan::repeats() const {
  return repeatUntil.isValid() &&
         std::find(repeatDays.begin(), repeatDays.end(), true) != repeatDays.end();
}

std::vector<PlanSpan> SpansOf(const Plan& plan, const QDateTime& from, const QDateTime& to) {
  std::vector<PlanSpan> spans;
  if (plan.cancelled || !plan.start.isValid() || !(plan.start < plan.end)) return spans;
  const auto overlaps = [&](const QDateTime& s, const QDateTime& e) { return s < to && from < e; };
  if (!plan.repeats()) {
    if (overlaps(plan.start, plan.end)) spans.push_back({&plan, plan.start, plan.end});
    return spans;
  }
  // Each day of the repeat keeps the plan's times of day: days are the office's local days,
  // whatever a change of the clocks does to their length.
  const qint64 endDays = plan.start.date().daysTo(plan.end.date());
  const QDate first = std::max(plan.start.date(), from.date().addDays(-endDays - 1));
  const QDate last = std::min(plan.repeatUntil, to.date());
  for (QDate d = first; d <= last; d = d.addDays(1)) {
    if (!plan.repeatDays[d.dayOfWeek() % 7]) continue;
    const QDateTime s(d, plan.start.time());
    const QDateTime e(d.addDays(endDays), plan.end.time());
    if (s < e && overlaps(s, e)) spans.push_back({&plan, s, e});
  }
  return spans;
}

std::optional<PlanSpan> PlanInForce(const std::vector<Plan>& plans, const QDateTime& now,
                                    const QDateTime& statusSetAt) {
  std::optional<PlanSpan> best;
  for (const Plan& p : plans)
    for (const PlanSpan& s : SpansOf(p, now, now.addMSecs(1)))
      if (!best || best->start < s.start || (best->start == s.start && best->plan->id < p.id))
        best = s;
  // A status set by hand once the plan had begun wins over it.
  if (best && statusSetAt.isValid() && statusSetAt >= best->start) return std::nullopt;
  return best;
}

std::optional<PlanSpan> NextPlan(const std::vector<Plan>& plans, const QDateTime& now, int days) {
  const QDateTime horizon = now.addDays(days);
  std::optional<PlanSpan> next;
  for (const Plan& p : plans)
    for (const PlanSpan& s : SpansOf(p, now, horizon))
      if (now < s.start && s.start < horizon && (!next || s.start < next->start)) {
        next = s;
        break;  // a plan's stretches come earliest first
      }
  return next;
}
