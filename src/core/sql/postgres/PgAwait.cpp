#include "core/sql/postgres/PgAwait.h"

#include <libpq-fe.h>
#include <poll.h>

#include <cerrno>
#include <chrono>

pg_result* PgAwaitResult(pg_conn* c, const SqlWaitHooks& hooks, bool& waiting) {
  // A statement may wait for a row another session holds: the caller is told after a
  // moment, and told again while it waits, so a window keeps painting and says why.
  using Clock = std::chrono::steady_clock;
  constexpr auto kQuiet = std::chrono::milliseconds(250);
  constexpr int kTickMs = 50;
  const auto since = Clock::now();
  PGresult* kept = nullptr;
  for (;;) {
    while (PQisBusy(c)) {
      pollfd p{PQsocket(c), POLLIN, 0};
      const int ready = ::poll(&p, 1, kTickMs);
      if (ready < 0 && errno != EINTR) break;
      if (ready > 0 && !PQconsumeInput(c)) break;  // lost: the result says so
      if (ready == 0 && Clock::now() - since >= kQuiet) {
        if (!waiting) {
          waiting = true;
          if (hooks.started) hooks.started();
        }
        if (hooks.waiting) hooks.waiting();
      }
    }
    PGresult* r = PQgetResult(c);
    if (!r) break;
    // As a plain exchange does: the last result, or the first failure.
    const auto status = PQresultStatus(kept);
    if (kept && (status == PGRES_FATAL_ERROR || status == PGRES_BAD_RESPONSE)) {
      PQclear(r);
      continue;
    }
    PQclear(kept);
    kept = r;
  }
  if (waiting) {
    waiting = false;
    if (hooks.ended) hooks.ended();
  }
  return kept;
}
