#!/usr/bin/env bash
# cmake --install into a temporary prefix: the app, the server, the assets, the desktop entry
# and the icon land there, and the installed app, started from there on a virtual X display,
# finds its assets and shows the editor.
#   install_test.sh BUILD_DIR
set -u
build=${1:?usage: install_test.sh BUILD_DIR}
source "$(dirname "$0")/../support/xvfb.sh"
work=$(mktemp -d)
app=
trap '[ -n "$app" ] && kill -KILL "$app" 2>/dev/null; stop_xvfb; rm -rf "$work"' EXIT
fail() {
    echo "install_test: $*" >&2
    exit 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "install failed"; }
for f in bin/korvalo bin/korvalo-server bin/korvalo-export share/korvalo/assets/f1.png share/korvalo/assets/themes/theme_1 \
    share/korvalo/assets/fonts/DejaVuSans.ttf share/applications/korvalo.desktop \
    share/icons/hicolor/256x256/apps/korvalo.png; do
    [ -e "$prefix/$f" ] || fail "missing $f"
done
grep -qx "Exec=$prefix/bin/korvalo" "$prefix/share/applications/korvalo.desktop" || fail "the desktop entry does not start $prefix/bin/korvalo"
[ -e "$prefix/bin/assets" ] && fail "assets beside the installed executable"

start_xvfb "$work" || exit 1
# From another folder, with the build out of reach: only the installed assets can serve.
(cd / && exec "$prefix/bin/korvalo" --size 800x600 --trace) >"$work/out" 2>"$work/err" &
app=$!
for _ in $(seq 120); do
    grep -qx "scene korvalo" "$work/out" && break
    kill -0 "$app" 2>/dev/null || break
    sleep 0.5
done
grep -qx "scene korvalo" "$work/out" || { cat "$work/out" "$work/err"; fail "the installed app did not show the editor"; }
grep -qi "cannot load\|cannot open" "$work/err" && { cat "$work/err"; fail "the installed app missed assets"; }
kill -TERM "$app"
wait "$app"
status=$?
app=
[ "$status" -eq 0 ] || fail "exit status $status"
"$prefix/bin/korvalo-server" --help >/dev/null 2>&1 || fail "the installed server does not run"
# The installed exporter draws a one-frame play with the installed assets.
printf '{"name":"One","players":[%s0]}' "$(printf '0,%.0s' $(seq 209))" >"$work/one.json"
(cd / && "$prefix/bin/korvalo-export" "$work/one.json" -o "$work/one.png") >"$work/export.log" 2>&1 \
    || { cat "$work/export.log"; fail "the installed exporter does not draw a play"; }
[ -s "$work/one.png" ] || fail "the installed exporter wrote no picture"
echo "install_test: passed"
