#!/usr/bin/env bash
# Loading long plays through the Load Play window: the peak memory the load adds and its
# time, beside the play file's size and Python's json.load of the same file; with --before,
# also those of another build (an older version of the app) on the same files, side by side.
#
#   bench/load_peak.sh BUILD_DIR [--before OLD_BUILD_DIR] [FRAMES ...]      (default 20000 200000)
#
# Each play is written here, frames of 210 values with fractional positions as the app
# saves them. The app's figures compare two driver runs on the same documents: the window
# open with the play selected, and the same followed by the load; the peak is the growth of
# the peak resident size, the time the difference of wall time (one run each).
set -euo pipefail
usage='usage: load_peak.sh BUILD_DIR [--before OLD_BUILD_DIR] [FRAMES ...]'
build=${1:?$usage}
shift
before=
if [ "${1:-}" = --before ]; then
    before=${2:?$usage}
    shift 2
fi
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(20000 200000)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

write_play() {  # FRAMES PATH
    python3 "$(dirname "$0")/write_long_play.py" "$1" "$2"
}

# Peak resident size (KiB) and wall time (ms) of a command.
measure() {
    python3 -c 'import resource, subprocess, sys, time
start = time.perf_counter()
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss, int((time.perf_counter() - start) * 1000))' "$@"
}

python_peak_mb() {
    python3 -c 'import json, resource, sys
before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
with open(sys.argv[1]) as f: doc = json.load(f)
print((resource.getrusage(resource.RUSAGE_SELF).ru_maxrss - before) // 1024)' "$1"
}

# A run of a build's driver on a fresh copy of the documents prepared (a run counts itself
# in the settings, and enough runs bring up the rating question).
sim_on_fresh_docs() {  # BUILD_DIR SCRIPT
    rm -rf "$tmp/run" && cp -r "$tmp/docs" "$tmp/run"
    measure "$1/korvalo-sim" --docs "$tmp/run" "$2"
}

# The peak the load adds (MB) and its time (ms) in one build.
app_load() {  # BUILD_DIR
    read -r idle_kib idle_ms < <(sim_on_fresh_docs "$1" "$tmp/open.txt")
    read -r load_kib load_ms < <(sim_on_fresh_docs "$1" "$tmp/load.txt")
    echo $(((load_kib - idle_kib) / 1024)) $((load_ms - idle_ms))
}

# One build's columns of the table: peak, peak per file size, time.
app_columns() {  # BUILD_DIR FILE_MB
    read -r peak_mb ms < <(app_load "$1")
    ratio=$(python3 -c 'import sys; print("%.2f" % (float(sys.argv[1]) * 1.048576 / float(sys.argv[2])))' "$peak_mb" "$2")
    printf '| %12s %6s %8s ' "$peak_mb" "$ratio" "$ms"
}

open='wait 2100\nbar 2\nwait 600\ngui select LST_PLAYS 1\n'
printf "$open" >"$tmp/open.txt"
printf "${open}gui click BUT_LOAD\nwait 100\n" >"$tmp/load.txt"

printf '%7s %8s ' frames "file MB"
printf '| %12s %6s %8s ' "app peak +MB" "x file" "app ms"
[ -z "$before" ] || printf '| %12s %6s %8s ' "old peak +MB" "x file" "old ms"
printf '| %15s\n' "python peak +MB"
for frames in "${sizes[@]}"; do
    docs="$tmp/docs"
    rm -rf "$docs" && mkdir "$docs"
    echo '{"showHelp": false, "showMessage": false, "showLines": false}' >"$docs/settings.json"
    play="$docs/$(printf '%-60s' "Long play $frames")0000_1.json"
    write_play "$frames" "$play"
    file_mb=$(python3 -c 'import os, sys; print("%.1f" % (os.path.getsize(sys.argv[1]) / 1e6))' "$play")
    printf '%7s %8s ' "$frames" "$file_mb"
    app_columns "$build" "$file_mb"
    [ -z "$before" ] || app_columns "$before" "$file_mb"
    printf '| %15s\n' "$(python_peak_mb "$play")"
done
