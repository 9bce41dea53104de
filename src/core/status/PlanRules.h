#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// A plan: a person away in a state of the catalogue from a start to an end, and perhaps again
// on chosen weekdays until a date ("Home every Friday until 31 March"). Times are the
// office's local times; a whole day runs from its midnight to the next.
struct Plan {
  qint64 id = 0;
  int userId = 0;
  int stateId = 0;
  QDateTime start;
  QDateTime end;  // after the start
  QString note;
  std::array<bool, 7> repeatDays{};  // Sunday first; none: the plan runs once
  QDate repeatUntil;                 // the last day a repeat may start on
  bool cancelled = false;

  bool repeats() const;
};

// One stretch of a plan: the plan once, or one day of its repeat.
struct PlanSpan {
  const Plan* plan = nullptr;
  QDateTime start;
  QDateTime end;
};

// The stretches of `plan` that overlap [from, to), earliest first. A cancelled plan has none.
std::vector<PlanSpan> SpansOf(const Plan& plan, const QDateTime& from, const QDateTime& to);

// The stretch a person's plans put them in at `now`: of those running, the one that started
// latest (the later plan, by id, on a tie). None when none runs, or when the person set a
// status by hand at or after its start (they came in after all); a status set before the
// start gives way to the plan.
std::optional<PlanSpan> PlanInForce(const std::vector<Plan>& plans, const QDateTime& now,
                                    const QDateTime& statusSetAt);

// The first stretch to start after `now` and within `days` days, for "Holiday from Mon 21
// Dec"; none when none does.
std::optional<PlanSpan> NextPlan(const std::vector<Plan>& plans, const QDateTime& now,
                                 int days = 14);
