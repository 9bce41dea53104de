#pragma once

#include <QList>
#include <QString>

struct ServerLoadOptions {
  int writers = 200;
  int changes = 25;
  int pauseMs = 30;      // each writer pauses a random 0..pauseMs between its changes
  bool withFile = true;  // the same load on a fresh shared file, side by side
  // Each writer logs in as its own staff login (w0, w1, ...; made when the URI's login may),
  // so the server holds it to its own row; otherwise all write as the URI's login.
  bool loginPerWriter = false;
  QList<int> boardCounts{200, 1000};
};

// The load test against a PostgreSQL server; answers the exit code (0 for PASS).
int runServerLoad(const QString& uri, const ServerLoadOptions& options);
