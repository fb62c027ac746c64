#!/usr/bin/env bash
# Exporting a long play against the ffmpeg command encoding the same pictures, side by side
# on the same cores in one run, with the drawing's share, peak memory and the GIF's size and
# speed.
#
#   [CORES=6-9] [RUNS=3] bench/compare_ffmpeg_export.sh BUILD_DIR
#
# CORES (default: the cores this script may use) run korvalo-export and the ffmpeg command
# alike. The ffmpeg command reads the raw BGRA frames from a file written beforehand (6 GB
# on the disk of the temporary folder, one at a time; mostly read back from the page cache).
# - 2,000 frames at 1024 x 768 to MP4 and to GIF, wall and CPU seconds. The peer for MP4 is
#   x264 with the export's settings (medium, tune animation, crf 20, BT.709) on the frames of
#   the exported MP4; for GIF, palettegen (all frames) then paletteuse with the same dither and
#   changed rectangle, on the frames of the exported GIF.
# - The split of the exports' CPU: drawing alone (korvalo-bench BM_ExportDrawing); for MP4 the
#   colour conversion alone (the same swscale in ffmpeg, BGRA to yuv420p); the encoder the rest.
# - 300 frames, eight skaters, 720 px wide, to GIF: ms and KiB a frame, for the whole command
#   and beyond its start-up (the time of `korvalo-export --help`: loading its libraries).
# - Peak memory at 500 and at 2,000 frames: it must not grow with the play's length.
set -euo pipefail
build=${1:?usage: compare_ffmpeg_export.sh BUILD_DIR}
cores=${CORES:-$(taskset -pc $$ | awk '{ print $NF }')}
runs=${RUNS:-3}
tmp=$(mktemp -d /dev/shm/korvalo-export-bench.XXXXXX 2>/dev/null || mktemp -d)
raws=$(mktemp -d)
trap 'rm -rf "$tmp" "$raws"' EXIT

# play FRAMES SKATERS: a play whose first SKATERS red and blue players skate curves over the
# rink, one step a frame.
play() {
    awk -v frames="$1" -v skaters="$2" 'BEGIN {
        printf "{\"name\":\"Bench\",\"players\":["
        for (f = 0; f < frames; f++)
            for (slot = 1; slot <= 210; slot++) {
                p = int((slot - 1) / 5); field = (slot - 1) % 5 + 1
                k = p < 11 ? p : p - 11 + skaters / 2
                moving = (p < 11 && p < skaters / 2) || (p >= 11 && p - 11 < skaters / 2)
                if (slot <= 110 && field == 2) v = moving ? int(512 + 380 * sin(f * 0.011 + k)) : 100 + 40 * p
                else if (slot <= 110 && field == 3) v = moving ? int(384 + 250 * sin(f * 0.017 + 2 * k)) : 720
                else if (slot <= 110 && field == 5) v = moving ? "true" : "false"
                else v = 0
                printf "%s%s", (f || slot > 1) ? "," : "", v
            }
        printf "]}"
    }'
}

# PEAK_KIB WALL_SECONDS CPU_SECONDS of a command on CORES (its children's CPU included): of
# RUNS runs (default 3), the one of least wall time, the one least disturbed on a shared machine.
measure() {
    for _ in $(seq "$runs"); do
        taskset -c "$cores" /usr/bin/time -f '%M %e %U %S' "$@" 2>&1 >/dev/null | tail -1 | awk '{ print $1, $2, $3 + $4 }'
    done | sort -k2,2n | head -1
}
# Decodes FILE into the raw frames the ffmpeg command reads.
raw_frames() { ffmpeg -v error -i "$1" -f rawvideo -pix_fmt bgra -y "$raws/frames.bgra"; }

play 2000 2 >"$tmp/p2000.json"
play 500 2 >"$tmp/p500.json"
play 300 8 >"$tmp/p300x8.json"
export=("$build/korvalo-export")

echo "$(uptime); korvalo-export and ffmpeg on cores $cores, the best of $runs runs"
printf '%-40s %8s %8s %9s\n' "run" "wall s" "CPU s" "peak MiB"
row() { printf '%-40s %8s %8s %9.0f\n' "$1" "$2" "$3" "$(awk -v k="$4" 'BEGIN { print k / 1024 }')"; }

for ext in mp4 gif; do
    for n in 500 2000; do
        read -r kib secs cpu < <(measure "${export[@]}" "$tmp/p$n.json" -o "$tmp/out$n.$ext")
        row "korvalo-export $n frames .$ext" "$secs" "$cpu" "$kib"
        eval "ours_${ext}_$n='$secs $cpu $kib'"
    done
done

raw=(ffmpeg -v error -f rawvideo -pix_fmt bgra -s 1024x768 -r 30 -i "$raws/frames.bgra")
raw_frames "$tmp/out2000.mp4"
read -r kib secs cpu < <(measure "${raw[@]}" -c:v libx264 -preset medium -tune animation -crf 20 -pix_fmt yuv420p \
    -colorspace bt709 -color_primaries bt709 -color_trc bt709 -color_range tv -movflags +faststart -y "$tmp/ref.mp4")
row "ffmpeg x264, 2000 raw frames" "$secs" "$cpu" "$kib"
peer_mp4="$secs $cpu"
# The conversion alone: converting and dropping the frames, less reading them.
read -r _ _ convert_cpu < <(measure "${raw[@]}" -pix_fmt yuv420p -f null -)
read -r _ _ read_cpu < <(measure "${raw[@]}" -c copy -f null -)
convert_cpu=$(awk -v a="$convert_cpu" -v b="$read_cpu" 'BEGIN { print a - b }')
raw_frames "$tmp/out2000.gif"
read -r kib p1 c1 < <(measure "${raw[@]}" -vf palettegen=stats_mode=full -y "$tmp/palette.png")
read -r kib2 p2 c2 < <(measure "${raw[@]}" -i "$tmp/palette.png" -lavfi \
    '[0][1]paletteuse=dither=bayer:bayer_scale=3:diff_mode=rectangle' -loop 0 -y "$tmp/ref.gif")
rm "$raws/frames.bgra"
peer_gif=$(awk -v a="$p1" -v b="$p2" -v c="$c1" -v d="$c2" 'BEGIN { print a + b, c + d }')
row "ffmpeg palettegen, paletteuse, 2000" $peer_gif "$((kib > kib2 ? kib : kib2))"
read -r draw_ms draw_cpu_ms < <(for _ in $(seq "$runs"); do
    KORVALO_BENCH_PLAY="$tmp/p2000.json" KORVALO_ASSETS="$build/assets" taskset -c "$cores" \
        "$build/bench/korvalo-bench" --benchmark_filter=ExportDrawing 2>/dev/null | awk '/^BM_ExportDrawing/ { print $2, $4 }'
done | sort -n | head -1)
row "drawing alone, 2000 (korvalo-bench)" "$(awk -v t="$draw_ms" 'BEGIN { printf "%.2f", t / 1000 }')" \
    "$(awk -v t="$draw_cpu_ms" 'BEGIN { printf "%.2f", t / 1000 }')" 0
read -r _ start_secs start_cpu < <(measure "${export[@]}" --help)

echo
for ext in mp4 gif; do
    eval "ours=(\$ours_${ext}_2000) peer=(\$peer_$ext)"
    awk -v e="${ours[0]}" -v ec="${ours[1]}" -v r="${peer[0]}" -v rc="${peer[1]}" -v x="$ext" 'BEGIN {
        printf "%s, 2000 frames: export %.1f s wall / %.1f s CPU, ffmpeg %.1f s / %.1f s: %.2fx wall, %.2fx CPU\n",
            x, e, ec, r, rc, e / r, ec / rc }'
done
awk -v ec="${ours_mp4_2000#* }" -v d="$draw_cpu_ms" -v c="$convert_cpu" 'BEGIN {
    split(ec, a, " "); ec = a[1]; d /= 1000
    printf "mp4 export CPU %.1f s: drawing %.1f s (%.0f%%), colour conversion about %.1f s (%.0f%%; ffmpeg'"'"'s swscale alone), x264 and the rest %.1f s (%.0f%%)\n",
        ec, d, 100 * d / ec, c, 100 * c / ec, ec - d - c, 100 * (ec - d - c) / ec }'
awk -v ec="${ours_gif_2000#* }" -v d="$draw_cpu_ms" 'BEGIN {
    split(ec, a, " "); ec = a[1]; d /= 1000
    printf "gif export CPU %.1f s: drawing %.1f s (%.0f%%), the palette, mapping and compressing the rest %.1f s (%.0f%%)\n",
        ec, d, 100 * d / ec, ec - d, 100 * (ec - d) / ec }'
awk -v a="$ours_mp4_500" -v b="$ours_mp4_2000" -v c="$ours_gif_500" -v d="$ours_gif_2000" 'BEGIN {
    split(a, w, " "); split(b, x, " "); split(c, y, " "); split(d, z, " ")
    printf "peak memory, 500 -> 2000 frames: mp4 %.0f -> %.0f MiB, gif %.0f -> %.0f MiB\n", w[3] / 1024, x[3] / 1024, y[3] / 1024, z[3] / 1024 }'

read -r _ secs cpu < <(measure "${export[@]}" "$tmp/p300x8.json" -o "$tmp/eight.gif" --width 720)
frames=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$tmp/eight.gif")
bytes=$(stat -c %s "$tmp/eight.gif")
awk -v s="$secs" -v c="$cpu" -v s0="$start_secs" -v c0="$start_cpu" -v n="$frames" -v b="$bytes" 'BEGIN {
    printf "GIF, 300 frames, eight skaters, 720 wide: %d video frames, %.1f KiB a frame; whole command %.2f ms wall (%.2f ms CPU) a frame; beyond the start-up of %.0f ms, %.2f ms wall (%.2f ms CPU)\n",
        n, b / 1024 / n, 1000 * s / n, 1000 * c / n, 1000 * s0, 1000 * (s - s0) / n, 1000 * (c - c0) / n }'
