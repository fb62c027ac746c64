#!/usr/bin/env bash
# The driver's command line: exit statuses, options, dump and shot. Usage: sim_cli.sh BUILD_DIR
set -u
sim="$1/korvalo-sim"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
expect() {  # expect STATUS DESCRIPTION -- ARGS... (script on stdin)
    local want=$1 what=$2
    shift 3
    "$sim" "$@" >"$tmp/out" 2>"$tmp/err"
    local got=$?
    if [ "$got" != "$want" ]; then
        echo "FAIL: $what: exit $got, expected $want"; cat "$tmp/err"; fail=1
    fi
}

printf 'wait 100\ndump\n' | expect 0 "a plain script" --
grep -q '"scene":"splash"' "$tmp/out" || { echo "FAIL: dump shows the splash"; fail=1; }

printf 'wait abc\n' | expect 2 "a line that does not parse" --
grep -q "line 1" "$tmp/err" || { echo "FAIL: the message names the line"; fail=1; }
printf 'wait 10\nfly away\n' | expect 2 "an unknown command" --
grep -q "line 2" "$tmp/err" || { echo "FAIL: the message names line 2"; fail=1; }
printf 'dump\n' | expect 2 "an unknown option" -- --bogus
printf 'dump\n' | expect 2 "bad pixels" -- --pixels 768by1024
printf 'wait 2100\ngui click NOPE\n' | expect 3 "a widget that is not showing" --
grep -q "line 2" "$tmp/err" || { echo "FAIL: the message names the line"; fail=1; }
printf 'alert 1\n' | expect 3 "no alert showing" --

printf 'wait 2100\ndump %s\nshot %s\n' "$tmp/d.json" "$tmp/s.png" | expect 0 "dump and shot into files" -- --pixels 640x960 --docs "$tmp/docs"
grep -q '"screenWidth":960' "$tmp/d.json" || { echo "FAIL: --pixels 640x960 gives 960 wide"; fail=1; }
[ "$(od -An -tx1 -N4 "$tmp/s.png" | tr -d ' ')" = "89504e47" ] || { echo "FAIL: shot writes a PNG"; fail=1; }
[ -f "$tmp/docs/settings.json" ] || { echo "FAIL: --docs keeps the documents"; fail=1; }

# After the app asked to end, only dump and shot run.
# The first back key closes the help window of a first start, the second asks.
printf 'wait 2100\nkey back\nwait 600\nkey back\nwait 600\ngui button WIN_EXIT 1\ngui click NOPE\ndump\n' | expect 0 "commands after exit are skipped" --
grep -q '"exited":true' "$tmp/out" || { echo "FAIL: exited"; fail=1; }

printf 'dump\n' >"$tmp/script.txt"
expect 0 "a script file" -- "$tmp/script.txt"
expect 0 "help" -- --help

[ $fail = 0 ] && echo "driver command line ok"
exit $fail
