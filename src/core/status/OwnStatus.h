#pragma once

#include <QDateTime>
#include <QString>

class SqlDatabase;

// The person at the desk sets their own status from outside the window: a terminal, a
// script, a keyboard shortcut of the desktop.
struct OwnStatusRequest {
  QString state;  // a state's name in any case, or its number
  QString note;
  QString back;  // "HH:MM" today; empty: the state's own time away
};

struct OwnStatusOutcome {
  bool written = false;
  QString message;  // what to tell the user either way
};

// Checks the request against the database's states and the person's account, then writes
// it as a click on the board does, row and journal together. Throws AppError when the
// database fails.
OwnStatusOutcome SetOwnStatus(SqlDatabase& db, const QString& logonName,
                              const OwnStatusRequest& request, const QDateTime& now);
