#!/usr/bin/env bash
# The app in a real window on a virtual X display: the splash comes up, a click reaches the
# app as a touch at the right content point, the editor scene follows, Escape arrives as the
# back key, and SIGTERM closes the window with exit status 0.
#   window_test.sh BUILD_DIR
set -u

fail() {
    echo "window_test: $*" >&2
    exit 1
}

build=${1:?usage: window_test.sh BUILD_DIR}
command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
[ -x "$build/korvalo" ] || fail "no executable $build/korvalo"

source "$(dirname "$0")/../support/xvfb.sh"
work=$(mktemp -d)
out=$work/stdout
err=$work/stderr
app=
cleanup() {
    [ -n "$app" ] && kill -KILL "$app" 2>/dev/null
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

show_logs() {
    echo "--- stdout"; cat "$out"
    echo "--- stderr"; cat "$err"
}

start_xvfb "$work" || fail "Xvfb did not start"

"$build/korvalo" --size 800x600 --trace >"$out" 2>"$err" &
app=$!

# Waits up to $1 seconds for a line of the app's output; runs "$3" (if given) again every
# 5 seconds while the line is missing.
wait_for_line() {
    local seconds=$1 line=$2 nudge=${3:-}
    local looks=0
    local deadline=$((SECONDS + seconds))
    while [ $SECONDS -lt $deadline ]; do
        grep -qxF "$line" "$out" && return 0
        kill -0 "$app" 2>/dev/null || return 1
        looks=$((looks + 1))
        [ -n "$nudge" ] && [ $((looks % 10)) -eq 0 ] && $nudge
        sleep 0.5
    done
    return 1
}

wid=
for _ in $(seq 120); do
    wid=$(xdotool search --name '^Korvalo$' 2>/dev/null | head -n 1)
    [ -n "$wid" ] && break
    kill -0 "$app" 2>/dev/null || break
    sleep 0.5
done
[ -n "$wid" ] || { show_logs; fail "the window did not appear"; }
wait_for_line 60 "scene splash" || { show_logs; fail "the splash did not show"; }

# The window's centre, (400, 300) of 800 x 600 pixels, is (512, 384) of the 1024 x 768
# content area.
click() { xdotool mousemove --window "$wid" 400 300 click 1; }
click
wait_for_line 60 "touch began 512.0 384.0 0" click || { show_logs; fail "the click did not reach the app"; }
wait_for_line 60 "touch ended 512.0 384.0 0" || { show_logs; fail "the click did not end"; }
wait_for_line 60 "scene korvalo" || { show_logs; fail "the editor scene did not come up"; }

press_escape() { xdotool windowfocus "$wid" key Escape; }
press_escape
wait_for_line 60 "key back down" press_escape || { show_logs; fail "Escape did not arrive as the back key"; }

kill -TERM "$app"
for _ in $(seq 120); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.5
done
kill -0 "$app" 2>/dev/null && { show_logs; fail "the app did not end on SIGTERM"; }
wait "$app"
status=$?
app=
[ "$status" -eq 0 ] || { show_logs; fail "exit status $status"; }
echo "window_test: passed"
