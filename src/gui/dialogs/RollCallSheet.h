#pragma once

#include <QCoreApplication>
#include <QSet>
#include <QString>

#include "core/rollcall/RollCall.h"

class QPagedPaintDevice;

// The paper roll call: one page per group (a long group runs on over more pages), each
// with the title, the time taken, the group, and the names, states and phones beside an
// empty box to tick; page numbers at the foot. Black on white only, so that any printer
// reads it. Those already ticked on screen have their box crossed.
struct RollCallSheet {
  Q_DECLARE_TR_FUNCTIONS(RollCallSheet)

 public:
  const RollCallList& list;
  const QSet<int>& ticked;
  QString outOfDateSince;  // set: "Board out of date since …" heads every page

  // Paints on the device from its first page; answers the page count, 0 when the device
  // cannot be painted on (a file that cannot be written).
  int paint(QPagedPaintDevice& device) const;
};
