#pragma once

#include "core/sql/engine/SqlEngine.h"

struct pg_conn;
struct pg_result;

// Waits for every result of what was sent on `c` and gives the one a plain exchange would:
// the last, or the first failure; null when there was none. A wait longer than a moment
// is told through `hooks` (`waiting` says whether it was), so a window keeps painting.
pg_result* PgAwaitResult(pg_conn* c, const SqlWaitHooks& hooks, bool& waiting);
