#!/usr/bin/env bash
# The app's CPU use at rest in a real window on a virtual X display: the editor showing and
# nothing moving, measured from /proc over 10 seconds, as a share of one core. With a peer
# (another build of the app, say one from before a change) both run side by side, one
# after the other, under the same conditions.
#   bench/idle_cpu.sh [KORVALO [PEER_KORVALO]]     (default build/korvalo)
#   IDLE_SECONDS=N: measure over N seconds instead of 10
set -u
cd "$(dirname "$0")/.."
source tests/support/xvfb.sh

seconds=${IDLE_SECONDS:-10}
work=$(mktemp -d)
app=
trap '[ -n "$app" ] && kill -KILL "$app" 2>/dev/null; stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$work" || exit 1
# IDLE_RENDER_DRIVER=opengl measures with SDL's OpenGL renderer (Mesa's, in software, here).
[ -n "${IDLE_RENDER_DRIVER:-}" ] && export SDL_RENDER_DRIVER=$IDLE_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION=1

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Prints the share of one core that KORVALO uses at rest, in percent.
measure() {
    local binary=$1 out=$work/out
    rm -rf "$XDG_DATA_HOME"
    # No help window or notice at the start: the editor alone.
    mkdir -p "$XDG_DATA_HOME/Korvalo/Korvalo"
    echo '{"showHelp": false, "showMessage": false}' >"$XDG_DATA_HOME/Korvalo/Korvalo/settings.json"
    "$binary" --size 1024x768 --trace >"$out" 2>"$work/err" &
    app=$!
    for _ in $(seq 120); do
        grep -qx "scene korvalo" "$out" && break
        kill -0 "$app" 2>/dev/null || { cat "$work/err" >&2; return 1; }
        sleep 0.5
    done
    sleep 3  # the splash's fade is over
    local before after ticks
    before=$(cpu_ticks "$app")
    sleep "$seconds"
    after=$(cpu_ticks "$app")
    ticks=$(getconf CLK_TCK)
    kill -TERM "$app"
    wait "$app" 2>/dev/null
    app=
    awk -v d=$((after - before)) -v t="$ticks" -v s="$seconds" 'BEGIN { printf "%.2f\n", 100 * d / t / s }'
}

binary=${1:-build/korvalo}
share=$(measure "$binary") || exit 1
echo "idle_cpu: $binary at rest: $share% of one core over ${seconds} s"
if [ $# -ge 2 ]; then
    peer=$(measure "$2") || exit 1
    echo "idle_cpu: $2 at rest: $peer% of one core over ${seconds} s"
    awk -v a="$share" -v b="$peer" 'BEGIN { if (a > 0) printf "idle_cpu: the peer uses %.1f times as much\n", b / a; else print "idle_cpu: the app used no measurable CPU" }'
fi
