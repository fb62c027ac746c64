#!/usr/bin/env bash
# Exporting a long play against the ffmpeg command encoding the same pictures, side by side
# on this machine, with peak memory and the GIF's size and speed.
#
#   bench/compare_ffmpeg_export.sh BUILD_DIR
#
# - 2,000 frames at 1024x768 to MP4 and to GIF: korvalo-export's wall time and peak resident
#   size, against ffmpeg encoding the same frames piped in as raw BGRA with the same settings
#   (x264 medium, tune animation, crf 20; GIF palettegen + paletteuse bayer, changed rectangle).
#   The raw frames come from decoding the exported MP4; the decoder's own time, measured alone,
#   is taken off the ffmpeg figure. What the export spends beyond the encoder is its drawing.
# - Peak memory at 500 and at 2,000 frames: it must not grow with the play's length.
# - 300 frames, eight skaters, 720 px wide, to GIF: ms and KiB per frame.
set -euo pipefail
build=${1:?usage: compare_ffmpeg_export.sh BUILD_DIR}
tmp=$(mktemp -d /dev/shm/korvalo-export-bench.XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$tmp"' EXIT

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

# PEAK_KIB WALL_SECONDS CPU_SECONDS of a command (its children's CPU included), from GNU time.
measure() { /usr/bin/time -f '%M %e %U %S' "$@" 2>&1 >/dev/null | tail -1 | awk '{ print $1, $2, $3 + $4 }'; }

play 2000 2 >"$tmp/p2000.json"
play 500 2 >"$tmp/p500.json"
play 300 8 >"$tmp/p300x8.json"
export=("$build/korvalo-export")

# The machine may be shared: CPU seconds are steadier than wall seconds there.
printf '%-34s %8s %8s %9s\n' "run" "wall s" "CPU s" "peak MiB"
row() { printf '%-34s %8s %8s %9s\n' "$1" "$2" "$3" "$(awk -v k="$4" 'BEGIN { printf "%.0f", k / 1024 }')"; }

for ext in mp4 gif; do
    for n in 500 2000; do
        read -r kib secs cpu < <(measure "${export[@]}" "$tmp/p$n.json" -o "$tmp/out$n.$ext")
        row "korvalo-export $n frames .$ext" "$secs" "$cpu" "$kib"
        eval "export_${ext}_$n='$secs $cpu'"
    done
done

raw="-f rawvideo -pix_fmt bgra -s 1024x768 -r 30 -i -"
decoded="ffmpeg -v error -i $tmp/out2000.mp4 -f rawvideo -pix_fmt bgra -"
read -r kib decode_secs decode_cpu < <(measure bash -c "$decoded >/dev/null")
row "ffmpeg decoding the MP4 alone" "$decode_secs" "$decode_cpu" "$kib"
mp4opts="-c:v libx264 -preset medium -tune animation -crf 20 -pix_fmt yuv420p -colorspace bt709 -color_primaries bt709 -color_trc bt709 -color_range tv -movflags +faststart"
gifopts="-filter_complex '[0]split[a][b];[a]palettegen=stats_mode=full[p];[b][p]paletteuse=dither=bayer:bayer_scale=3:diff_mode=rectangle' -loop 0"
for ext in mp4 gif; do
    opts=$mp4opts
    [ $ext = gif ] && opts=$gifopts
    read -r kib secs cpu < <(measure bash -c "set -o pipefail; $decoded | ffmpeg -v error $raw $opts -y $tmp/ref.$ext")
    row "decode | ffmpeg $ext 2000" "$secs" "$cpu" "$kib"
    eval "ours=(\$export_${ext}_2000)"
    # The encoder alone: the pipe less the decoder's own share.
    awk -v e="${ours[0]}" -v ec="${ours[1]}" -v r="$secs" -v rc="$cpu" -v d="$decode_secs" -v dc="$decode_cpu" -v x="$ext" 'BEGIN {
        r -= d; rc -= dc
        printf "%s, 2000 frames: export %.1f s wall / %.1f s CPU, encoder alone %.1f s / %.1f s: %.2fx wall, %.2fx CPU; beyond the encoder (drawing, handing over) %.0f%% of the CPU\n",
            x, e, ec, r, rc, e / r, ec / rc, 100 * (ec - rc) / ec }'
done

read -r _ secs cpu < <(measure "${export[@]}" "$tmp/p300x8.json" -o "$tmp/eight.gif" --width 720)
frames=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$tmp/eight.gif")
bytes=$(stat -c %s "$tmp/eight.gif")
awk -v s="$secs" -v c="$cpu" -v n="$frames" -v b="$bytes" 'BEGIN {
    printf "GIF, 300 frames, eight skaters, 720 wide, whole command: %d video frames, %.2f ms wall (%.2f ms CPU) a frame, %.1f KiB a frame\n",
        n, 1000 * s / n, 1000 * c / n, b / 1024 / n }'
