#pragma once

#include <QTime>
#include <array>

// When a colleague works: the days (Sunday first), the start of work and the lunch break.
struct WorkPattern {
  std::array<bool, 7> days{};  // Sunday first
  QTime workStart{8, 0};
  int lunchMin = 60;
};
