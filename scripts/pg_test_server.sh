#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests: `start DIR` makes a cluster in DIR (a short
# path: the socket lives there), listening on its Unix socket only, and writes the URI of
# its maintenance database to DIR/uri; `restart DIR [SECONDS]` stops it (fast: sessions are
# ended) and, after that many seconds, starts it again as it was; `stop DIR` stops it at once and removes DIR.
# The server refuses root, so as root it runs as the unprivileged account `postgres`.
set -euo pipefail
action="${1:?start|restart|stop}"
dir="${2:?folder}"
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)"
[ -x "$bin/initdb" ] || { echo "PostgreSQL server binaries not found (Debian package postgresql)" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# The tests' server skips fsync; PELLORA_PG_DURABLE=1 keeps the durable defaults offices run.
durability="-c fsync=off"
[ "${PELLORA_PG_DURABLE:-0}" = 1 ] && durability=""
options="-c listen_addresses='' -c unix_socket_directories='$dir' -c max_connections=1200 -c shared_buffers=32MB $durability -c idle_in_transaction_session_timeout=60s"

case "$action" in
  start)
    # A folder left by a run that was killed is cleared first.
    if [ -d "$dir/data" ]; then as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true; fi
    rm -rf "$dir"
    mkdir -p "$dir"
    if [ "$(id -u)" -eq 0 ]; then chown postgres: "$dir"; fi
    chmod 700 "$dir"
    as_owner "$bin/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
      || { cat "$dir/initdb.log" >&2; exit 1; }
    # Unix socket only; a stalled client must not hold every writer.
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 -o "$options" \
      start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
    # The group role every staff login joins, made beforehand as an office's administrator does,
    # and the logins the tests use: the board's own, and people of an office.
    as_owner "$bin/psql" -X -q -h "$dir" -U postgres -d postgres -v ON_ERROR_STOP=1 \
      -c "CREATE ROLE pellora_staff NOLOGIN" \
      -c "CREATE ROLE tester LOGIN IN ROLE pellora_staff" \
      -c "CREATE ROLE anna LOGIN IN ROLE pellora_staff" \
      -c "CREATE ROLE boss LOGIN IN ROLE pellora_staff" \
      -c "CREATE ROLE newbie LOGIN IN ROLE pellora_staff" \
      -c "CREATE ROLE stranger LOGIN" >/dev/null
    echo "postgresql:///postgres?host=$dir&user=postgres" >"$dir/uri"
    chmod 755 "$dir"
    chmod 644 "$dir/uri"
    ;;
  restart)
    as_owner "$bin/pg_ctl" -D "$dir/data" -w -t 60 -m fast stop >/dev/null
    sleep "${3:-0}"  # how long the server stays away
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 -o "$options" \
      start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
    ;;
  stop)
    if [ -d "$dir/data" ]; then
      as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    ;;
  *) echo "usage: $0 start|restart|stop DIR [SECONDS]" >&2; exit 2 ;;
esac
