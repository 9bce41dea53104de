#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <array>
#include <optional>

#include "core/staff/WorkPattern.h"

// What the status dialog proposes as due-back time for a state, from the user's working
// pattern and the moment of showing. The rules apply in order and a later one overwrites
// an earlier one; with none applying the pickers keep what they showed.
struct DueBackRules {
  int defaultMinAway = 0;
  bool useLunchTime = false;
  bool useStartTime = false;
};

struct DueBackProposal {
  std::optional<QDate> date;
  std::optional<QTime> time;
};

DueBackProposal ProposeDueBack(const DueBackRules& state, const WorkPattern& user,
                               const QDateTime& now);
