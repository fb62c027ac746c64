#!/usr/bin/env bash
# A PostgreSQL 15 server of the tests' own: tests/support/test_database.sh ACTION DIR [durable]
#
# start makes a fresh cluster in DIR/data and starts it; stop stops it and removes DIR; halt
# stops it and keeps its data, which resume starts again. The
# server listens on a Unix socket in DIR only (no TCP port), trusts local connections, and
# its superuser is "korvalo": postgresql://korvalo@/postgres?host=DIR. It is durable only as
# far as a test needs (no fsync), unless started "durable" (for the benchmarks). PostgreSQL refuses to run as root, so a root caller (CI)
# runs it as "nobody", which then owns DIR.
set -euo pipefail
bin=/usr/lib/postgresql/15/bin
action=${1:?start or stop}
dir=$(realpath -m "${2:?directory}")
# Out of a folder that "nobody" may not be allowed into.
cd /
options="-k $dir -c listen_addresses="
if [ "${3:-}" != durable ]; then options+=" -c fsync=off -c synchronous_commit=off -c full_page_writes=off"; fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    "$@"
  fi
}

launch() {
  if ! as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "$options" start >/dev/null; then
    cat "$dir/server.log" >&2
    exit 1
  fi
}

running() { [ -f "$dir/data/postmaster.pid" ] && as_owner "$bin/pg_ctl" -D "$dir/data" status >/dev/null 2>&1; }

# stop MODE: "immediate" when the data goes anyway, "fast" to keep it.
stop() {
  if running; then as_owner "$bin/pg_ctl" -D "$dir/data" -m "$1" -w stop >/dev/null; fi
}

case $action in
start)
  stop immediate
  rm -rf "$dir"
  mkdir -p "$dir"
  if [ "$(id -u)" -eq 0 ]; then chown nobody:nogroup "$dir"; fi
  if ! as_owner "$bin/initdb" -D "$dir/data" -U korvalo --auth=trust --no-sync -E UTF8 --locale=C >"$dir/initdb.log" 2>&1; then
    cat "$dir/initdb.log" >&2
    exit 1
  fi
  launch
  ;;
halt) stop fast ;;
resume) launch ;;
stop)
  stop immediate
  rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start|stop|halt|resume DIR" >&2
  exit 2
  ;;
esac
