#pragma once

#include <QString>

// One entry of the state catalogue, as the States table holds it.
class TState {
 public:
  qint32 StateID = 0;
  bool Away = false;
  QString StateDescription;
  qint32 IconIndex = 0;
  qint32 DefaultMinAway = 0;
  bool PromptForTime = false;
  bool UseLunchTime = false;
  bool UseStartTime = false;
  bool Available = false;
};
