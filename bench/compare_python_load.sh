#!/usr/bin/env bash
# Loading a long play: the app's loader against Python's json.load of the very same file,
# side by side on this machine, with the peak memory each needs.
#
#   bench/compare_python_load.sh BUILD_DIR
#
# The plays (2,000 and 20,000 frames) are written by the app's own writer inside the
# benchmark. Times are medians of five runs: for the app the benchmark BM_LoadPlay (read,
# parse, frames, frame 1 on the rink), for Python json.load from an open file. Peak memory is
# the growth of the process's peak resident size that one load causes: for the app, the
# driver loading the play through the Load Play window (path lines off) against the same
# run without the load; for Python, json.load in a fresh interpreter.
set -euo pipefail
build=${1:?usage: compare_python_load.sh BUILD_DIR}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/plays"

KORVALO_BENCH_PLAYS="$tmp/plays" "$build/bench/korvalo-bench" --benchmark_filter='^BM_LoadPlay/' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=json >"$tmp/bench.json"

# Peak resident size in KiB of a command run as a child.
peak_kib() {
    python3 -c 'import resource, subprocess, sys
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$@"
}

# The app's peak growth: the Load Play window with the play selected, then with it loaded.
app_peak_mb() {
    local play=$1 docs="$tmp/docs"
    rm -rf "$docs" && mkdir "$docs"
    echo '{"showHelp": false, "showMessage": false, "showLines": false}' >"$docs/settings.json"
    cp "$play" "$docs/"
    local open='wait 2100\nbar 2\nwait 600\ngui select LST_PLAYS 1\n'
    printf "$open" >"$tmp/open.txt"
    printf "${open}gui click BUT_LOAD\nwait 100\n" >"$tmp/load.txt"
    local idle loaded
    idle=$(peak_kib "$build/korvalo-sim" --docs "$docs" "$tmp/open.txt")
    loaded=$(peak_kib "$build/korvalo-sim" --docs "$docs" "$tmp/load.txt")
    echo $(((loaded - idle) / 1024))
}

printf '%7s %8s | %10s %12s %6s | %14s %14s\n' frames "file MB" "app ms" "python ms" ratio "app peak +MB" "python peak +MB"
for play in "$tmp"/plays/*; do
    frames=$(basename "$play" | sed -E 's/^Long play ([0-9]+) .*/\1/')
    app_ms=$(python3 -c 'import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b["name"] == "BM_LoadPlay/" + sys.argv[2] + "_median": print("%.1f" % b["real_time"])' "$tmp/bench.json" "$frames")
    read -r py_ms py_mb < <(python3 -c 'import json, resource, statistics, sys, time
before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
times = []
for _ in range(5):
    start = time.perf_counter()
    with open(sys.argv[1]) as f:
        doc = json.load(f)
    times.append((time.perf_counter() - start) * 1000)
    if len(times) == 1: grown = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss - before
    del doc
print("%.1f %d" % (statistics.median(times), grown // 1024))' "$play")
    mb=$(python3 -c 'import os, sys; print("%.1f" % (os.path.getsize(sys.argv[1]) / 1e6))' "$play")
    ratio=$(python3 -c 'import sys; print("%.1fx" % (float(sys.argv[2]) / float(sys.argv[1])))' "$app_ms" "$py_ms")
    printf '%7s %8s | %10s %12s %6s | %14s %14s\n' "$frames" "$mb" "$app_ms" "$py_ms" "$ratio" "$(app_peak_mb "$play")" "$py_mb"
done
