#!/usr/bin/env bash
# The play-sharing server side by side with nginx serving the same plays from files, on the
# same cores, with wrk on others: GET of a 20 KB play and of a 7 MB play at 64 and 256
# connections, the list of 1,000 plays, uploads per second (the server alone: nginx stores
# none); then 10,000 idle connections and 1,000 slow senders (a byte a second) held open
# while a normal GET is timed, with and without 64 clients downloading the 7 MB play, and
# the server's resident memory. With --db instead: the same GETs from a server on the database
# store (PostgreSQL on the server's cores too, its CPU time shown) beside the directory store
# and nginx, that server's resident memory, and how often two such servers sharing a previews folder render a
# play's previews and play sheet.
#
#   bench/serving_vs_nginx.sh [--db] BUILD_DIR [SERVER_CPUS [CLIENT_CPUS]]    (default 8-9 and 10-11)
#
# Needs nginx, wrk, curl and python3 (Debian: nginx wrk curl python3), and 12,000 open files
# a process: it raises `ulimit -n` to the hard limit.
set -euo pipefail
db=0
[ "${1:-}" = --db ] && { db=1; shift; }
build=${1:?usage: serving_vs_nginx.sh [--db] BUILD_DIR [SERVER_CPUS [CLIENT_CPUS]]}
server_cpus=${2:-8-9}
client_cpus=${3:-10-11}
seconds=${SECONDS_PER_RUN:-8}
ulimit -n "$(ulimit -Hn)"
[ "$(ulimit -n)" -ge 12000 ] || { echo "serving_vs_nginx: needs ulimit -n of 12000 or more" >&2; exit 1; }
tmp=$(mktemp -d /tmp/serving-bench-XXXXXX)
chmod 755 "$tmp"  # nginx's workers run as another user
pids=()
database="$(dirname "$0")/../tests/support/test_database.sh"
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    [ "$db" = 0 ] || "$database" stop "$tmp/pg" || true
    rm -rf "$tmp"
}
trap cleanup EXIT

# 1,000 small plays, one of 20 KB and one of 7 MB, as files in both servers' folders.
mkdir -p "$tmp/plays" "$tmp/www/plays/hockey"
python3 - "$tmp" <<'PY'
import os, sys
tmp = sys.argv[1]
def name(title, pin, book): return title.ljust(60) + pin + "_" + str(book) + ".json"
def play(size):
    values = ",".join(str(i % 97) for i in range(size // 3))
    text = '{"name":"bench","description":"","players":[' + values + ']}'
    return text[:size - 2] + "]}" if len(text) > size else text
names = [name("Play %d" % i, "0000" if i % 2 else "T%03d" % (i % 100), i % 9 + 1) for i in range(1000)]
names += [name("Small", "0000", 1), name("Large", "0000", 2)]
for n in names:
    body = play(20000) if n.startswith("Small") else play(7 * 1024 * 1024) if n.startswith("Large") else play(2000)
    for d in ("plays", "www/plays/hockey"):
        with open(os.path.join(tmp, d, n), "w") as f: f.write(body)
with open(os.path.join(tmp, "www", "hkdownload.php"), "w") as f:
    f.write("".join(n + "~" for n in sorted(names) if n[60:64] == "0000"))
PY
small="/plays/hockey/Small$(printf '%%20%.0s' $(seq 55))0000_1.json"
large="/plays/hockey/Large$(printf '%%20%.0s' $(seq 55))0000_2.json"

cat > "$tmp/nginx.conf" <<CONF
worker_processes 2;
daemon off;
pid $tmp/nginx.pid;
error_log $tmp/nginx-error.log;
events { worker_connections 20000; }
http {
    # Both log every request, as a real deployment does.
    access_log $tmp/nginx-access.log combined buffer=64k;
    sendfile on;
    tcp_nopush on;
    keepalive_requests 1000000;
    types { application/json json; text/plain php; }
    server { listen 127.0.0.1:18090; root $tmp/www; }
}
CONF
taskset -c "$server_cpus" nginx -p "$tmp" -c "$tmp/nginx.conf" & pids+=($!)
taskset -c "$server_cpus" "$build/korvalo-server" --port 18091 --dir "$tmp/plays" 2>"$tmp/server.log" >"$tmp/server.out" & server=$!
pids+=($server)
sleep 1

# Requests per second and the 99th percentile latency of one wrk run.
load() {  # PORT PATH CONNECTIONS [SCRIPT]
    local script=()
    [ -n "${4:-}" ] && script=(-s "$4")
    taskset -c "$client_cpus" wrk -t2 -c"$3" -d"${seconds}s" --latency "${script[@]}" "http://127.0.0.1:$1$2" |
        awk '/Requests\/sec/ {rps=$2} /^ +99%/ {p99=$2} /Non-2xx/ {bad=$NF} /Socket errors/ {errors=$0}
             END {printf "%10.0f req/s  p99 %8s", rps, p99; if (bad) printf " (%s not 2xx)", bad; if (errors) printf " (%s)", errors}'
}
side_by_side() {  # WHAT PATH CONNECTIONS
    local ours theirs
    ours=$(load 18091 "$2" "$3")
    theirs=$(load 18090 "$2" "$3")
    local ratio
    ratio=$(python3 -c "print(f'{float(\"${ours%% req*}\")/float(\"${theirs%% req*}\"):.2f}')")
    printf '%-22s c=%-4s server %s | nginx %s | %sx\n' "$1" "$3" "$ours" "$theirs" "$ratio"
}
for path in "$small" "$large" /hkdownload.php; do
    for port in 18091 18090; do
        [ "$(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$port$path")" = 200 ] || { echo "no 200 for $path on $port" >&2; exit 1; }
    done
done
rss() { awk '/VmRSS/ {printf "%.0f MB", $2 / 1024}' "/proc/${1:-$server}/status"; }

if [ "$db" = 1 ]; then
    taskset -c "$server_cpus" "$database" start "$tmp/pg" durable
    url="postgresql://korvalo@/postgres?host=$tmp/pg"
    "$build/korvalo-server" --import-dir "$tmp/plays" --db "$url" >/dev/null
    taskset -c "$server_cpus" "$build/korvalo-server" --port 18092 --db "$url" --previews "$tmp/previews" \
        2>"$tmp/db-server.log" >/dev/null & db_server=$!
    pids+=($db_server)
    sleep 1
    ratio() { python3 -c "print(f'{float(\"${1%% req*}\")/float(\"${2%% req*}\"):.2f}')"; }
    # The CPU time PostgreSQL's processes have used so far, in clock ticks.
    pg_ticks() {
        local postmaster
        postmaster=$(head -1 "$tmp/pg/data/postmaster.pid")
        for pid in $postmaster $(pgrep -P "$postmaster"); do awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || true; done |
            awk '{ticks += $1} END {print ticks + 0}'
    }
    tick=$(getconf CLK_TCK)
    echo "== the database store beside the directory store and nginx (all three and PostgreSQL on CPUs $server_cpus, wrk on $client_cpus, ${seconds}s a run)"
    for what in "GET 20 KB play|$small" "GET 7 MB play|$large" "GET list (1,000)|/hkdownload.php"; do
        for c in 64 256; do
            before=$(pg_ticks)
            ours=$(load 18092 "${what#*|}" "$c")
            postgres=$(( ($(pg_ticks) - before) * 100 / (tick * seconds) ))
            dir=$(load 18091 "${what#*|}" "$c")
            theirs=$(load 18090 "${what#*|}" "$c")
            printf '%-18s c=%-4s database %s (PostgreSQL %s%% of a CPU) | directory %s | nginx %s | %sx directory, %sx nginx\n' \
                "${what%|*}" "$c" "$ours" "$postgres" "$dir" "$theirs" "$(ratio "$ours" "$dir")" "$(ratio "$ours" "$theirs")"
        done
    done
    echo "server memory: database store $(rss "$db_server"), directory store $(rss)"

    # A second server on the database and the same previews folder: a real play uploaded to
    # one, its previews and play sheet asked of both at once, the renders counted in both logs.
    taskset -c "$server_cpus" "$build/korvalo-server" --port 18093 --db "$url" --previews "$tmp/previews" \
        2>"$tmp/db-server2.log" >/dev/null & pids+=($!)
    sleep 1
    python3 "$(dirname "$0")/write_long_play.py" 600 "$tmp/real.json"
    real="Real$(printf ' %.0s' $(seq 56))0000_1.json"
    { printf 'image_file='; base64 -w0 "$tmp/real.json"; printf '&image_filename=%s' "$real"; } >"$tmp/real.form"
    link=$(curl -s -D - -o /dev/null --data-binary "@$tmp/real.form" http://127.0.0.1:18092/hkupload.php |
        tr -d '\r' | awk '/^Share-Link:/ {print $2}')
    id=${link##*/}
    fetch() {  # PORT KIND: retried while the render is under way
        for _ in $(seq 600); do
            [ "$(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$1/p/$id.$2")" = 503 ] || return 0
            sleep 0.1
        done
    }
    start=$(date +%s.%N)
    fetches=()
    for kind in png gif mp4 pdf; do
        for port in 18092 18093; do fetch "$port" "$kind" & fetches+=($!); done
    done
    wait "${fetches[@]}"
    counts=""
    for kind in png gif mp4; do
        counts+="$kind $(cat "$tmp/db-server.log" "$tmp/db-server2.log" | grep -c "preview $id\.$kind rendered in"), "
    done
    counts+="pdf $(cat "$tmp/db-server.log" "$tmp/db-server2.log" | grep -c "play sheet $id\.pdf drawn")"
    printf 'renders by two servers on one database and folder: %s (in %.1f s)\n' "$counts" \
        "$(python3 -c "import time; print(time.time() - $start)")"
    exit 0
fi

echo "== load (server and nginx on CPUs $server_cpus, wrk on $client_cpus, ${seconds}s a run)"
side_by_side "GET 20 KB play" "$small" 64
side_by_side "GET 20 KB play" "$small" 256
side_by_side "GET 7 MB play" "$large" 64
side_by_side "GET 7 MB play" "$large" 256
side_by_side "GET list (1,000)" "/hkdownload.php" 64
side_by_side "GET list (1,000)" "/hkdownload.php" 256

# Uploads: each request replaces one of 64 plays of 20 KB.
python3 - "$tmp/upload.lua" <<'PY'
import base64, sys
values = ",".join(str(i % 97) for i in range(6600))
body = base64.b64encode(('{"name":"up","players":[' + values + ']}').encode()).decode()
with open(sys.argv[1], "w") as f:
    f.write('local body = "image_file=%s&image_filename="\n' % body)
    f.write('local n = 0\nrequest = function()\n  n = n + 1\n')
    f.write('  local name = string.format("Upload %-53d0000_1.json", n % 64)\n')
    f.write('  return wrk.format("POST", "/hkupload.php", {["Content-Type"] = "application/x-www-form-urlencoded"}, body .. name)\nend\n')
PY
printf '%-22s c=%-4s server %s\n' "uploads of 20 KB" 64 "$(load 18091 / 64 "$tmp/upload.lua")"

echo "== 10,000 idle connections and 1,000 slow senders (a byte a second) held open"
python3 - "$tmp" <<'PY' &
import selectors, socket, sys, time
tmp = sys.argv[1]
sel = selectors.DefaultSelector()
idle, slow = [], []
for i in range(11000):
    s = socket.create_connection(("127.0.0.1", 18091))
    s.setblocking(False)
    (slow if i % 11 == 0 else idle).append(s)
request = b"POST /hkupload.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n" + b"x" * 100
start = time.time()
sent = {s: 0 for s in slow}
dropped = {}
for s in slow: sel.register(s, selectors.EVENT_READ)
open(tmp + "/holding", "w").close()
while time.time() - start < 40 and len(dropped) < len(slow):
    for key, _ in sel.select(timeout=1):
        s = key.fileobj
        try:
            data = s.recv(4096)
        except OSError:
            data = b""
        if not data or b"408" in data:
            dropped[s] = time.time() - start
            sel.unregister(s)
    for s in slow:
        if s not in dropped and sent[s] < len(request):
            try:
                s.send(request[sent[s]:sent[s] + 1]); sent[s] += 1
            except OSError: pass
    time.sleep(max(0, 1 - (time.time() - start) % 1))
times = sorted(dropped.values())
with open(tmp + "/slow.txt", "w") as f:
    f.write("slow senders dropped: %d of %d, after %.1f to %.1f s\n" % (len(times), len(slow), times[0] if times else 0, times[-1] if times else 0))
PY
holder=$!
pids+=($holder)
while [ ! -e "$tmp/holding" ]; do sleep 0.2; done
sleep 1
get_ms() { taskset -c "$client_cpus" curl -s -o /dev/null -w '%{time_total}' "http://127.0.0.1:18091$1" | awk '{printf "%.1f ms", $1 * 1000}'; }
echo "open: $(curl -s http://127.0.0.1:18091/metrics | awk '/^korvalo_open_connections/ {print $2}') connections; GET 20 KB play: $(get_ms "$small"), list: $(get_ms /hkdownload.php); server memory $(rss)"
taskset -c "$client_cpus" wrk -t2 -c64 -d10s "http://127.0.0.1:18091$large" >/dev/null & downloads=$!
sleep 3
echo "with 64 clients downloading the 7 MB play: GET 20 KB play: $(get_ms "$small"); server memory $(rss)"
wait $downloads
wait $holder || true
cat "$tmp/slow.txt"
