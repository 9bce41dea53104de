#pragma once

#include <QList>
#include <QString>

// The load test against a PostgreSQL server; answers the exit code (0 for PASS).
int runServerLoad(const QString& uri, int writers, int changes, const QList<int>& boardCounts);
