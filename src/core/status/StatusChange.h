#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

// One status change as the user asked for it.
struct StatusChange {
  int userId = 0;
  int stateId = 0;
  QDateTime outTime;
  QDateTime inTime;
  bool available = true;
  QString note;
  // The newest journal row the board had read when the change was made, and when it was
  // made: a change kept across a restart is not sent over a newer one made elsewhere.
  qint64 journalSeen = 0;
  QDateTime madeAt;
};
Q_DECLARE_METATYPE(StatusChange)
