#pragma once

#include <QByteArray>
#include <QString>

#include "core/platform/AppError.h"

struct pg_result;

// What the server's failures mean for a caller that would try again.

// The kind of a failure with this SQLSTATE; a lost connection is always Unreachable.
FailureKind PgFailureKind(const QByteArray& state, bool connectionLost);
// The statement only reads: after a lost connection it may be sent again whatever happened.
bool PgOnlyReads(const QString& sql);
// The SQLSTATE of a failed result, empty when there is none.
QByteArray PgStateOf(const pg_result* result);
