#!/usr/bin/env bash
# Loading a long play: the app's reader against simdjson's on-demand parse of the same file
# into the same doubles, side by side in one run, with the peak memory of each.
#
#   [RUNS=7] bench/compare_simdjson_load.sh BUILD_DIR [FRAMES ...]      (default 20000 200000)
#
# Each play is written by bench/write_long_play.py --exact (positions with every digit of
# the double, as the app writes a recorded play). korvalo-load-play (the app's
# loadPlayDocument: open, read 64 KiB at a time, parse into frames) and simdjson-load-play
# (load the file padded, iterate, the frames of 210 doubles and the lines) each load it RUNS
# times, taking turns, and print the median time of a load. Peak memory is the process's
# maximum resident size (/usr/bin/time) and its growth over the program before the load.
set -euo pipefail
usage='usage: compare_simdjson_load.sh BUILD_DIR [FRAMES ...]'
build=${1:?$usage}
shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(20000 200000)
runs=${RUNS:-7}
here=$(dirname "$0")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# MS FRAMES SUM GROWN_KIB MAX_KIB of one program's RUNS loads of a file.
load() {  # PROGRAM FILE
    /usr/bin/time -f '%M' -o "$tmp/time" "$build/bench/$1" "$2" "$runs" >"$tmp/out"
    echo "$(cat "$tmp/out") $(tail -1 "$tmp/time")"
}
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
times_file() { awk -v k="$1" -v b="$2" 'BEGIN { printf "%.2fx", k * 1024 / b }'; }

echo "$(uptime); $runs loads each, the median"
printf '%7s %8s | %8s %9s %6s | %21s | %21s\n' frames "file MB" "app ms" "simd ms" ratio "app peak MB (x file)" "simd peak MB (x file)"
for frames in "${sizes[@]}"; do
    play="$tmp/play $frames.json"
    python3 "$here/write_long_play.py" "$frames" "$play" --exact
    bytes=$(stat -c %s "$play")
    cat "$play" >/dev/null  # both read it from the page cache
    read -r app_ms app_frames app_sum app_grown app_max < <(load korvalo-load-play "$play")
    read -r simd_ms simd_frames simd_sum simd_grown simd_max < <(load simdjson-load-play "$play")
    # A second turn each, so that neither always runs first; the better median is kept.
    read -r app_ms2 _ < <(load korvalo-load-play "$play")
    read -r simd_ms2 _ < <(load simdjson-load-play "$play")
    app_ms=$(awk -v a="$app_ms" -v b="$app_ms2" 'BEGIN { print a < b ? a : b }')
    simd_ms=$(awk -v a="$simd_ms" -v b="$simd_ms2" 'BEGIN { print a < b ? a : b }')
    if [ "$app_frames $app_sum" != "$simd_frames $simd_sum" ]; then
        echo "the readers disagree: app $app_frames frames, sum $app_sum; simdjson $simd_frames, $simd_sum" >&2
        exit 1
    fi
    printf '%7s %8s | %8s %9s %6s | %8s %5s, +%5s | %8s %5s, +%5s\n' "$frames" "$(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1e6 }')" \
        "$app_ms" "$simd_ms" "$(awk -v a="$app_ms" -v s="$simd_ms" 'BEGIN { printf "%.2fx", a / s }')" \
        "$(mb "$app_max")" "$(times_file "$app_max" "$bytes")" "$(mb "$app_grown")" \
        "$(mb "$simd_max")" "$(times_file "$simd_max" "$bytes")" "$(mb "$simd_grown")"
done
