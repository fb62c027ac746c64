# Sourced by the window tests and benchmarks: start_xvfb WORK_DIR [WxH] starts a virtual X
# display (Xvfb picks a free number itself) and exports DISPLAY; stop_xvfb ends it. Settings
# and photos go to WORK_DIR, and SDL draws with its software renderer, presented without
# OpenGL: Mesa, which SDL unloads at exit, would leave allocations that the leak checker
# cannot trace to a library.
xvfb_pid=

start_xvfb() {
    local work=$1 screen=${2:-1024x768}
    command -v Xvfb >/dev/null || { echo "Xvfb is missing (scripts/setup.sh installs it)" >&2; return 1; }
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 120); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.5
    done
    [ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=:$(head -n 1 "$work/display")
    export XDG_DATA_HOME="$work/data" XDG_PICTURES_DIR="$work/pictures"
    export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
}

stop_xvfb() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    xvfb_pid=
}
