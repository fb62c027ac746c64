#!/usr/bin/env bash
# A play file that the app writes is plain JSON that Python's json module reads unchanged,
# and it holds exactly the frames the app had. Usage: play_file_python.sh BUILD_DIR
set -u
sim="$1/korvalo-sim"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/docs"
echo '{"showHelp": false, "showMessage": false}' >"$tmp/docs/settings.json"

# A play whose re-recorded part has player 1 pick up the ball (slots without a value), a
# description with quotes and an accent, saved through the Save Play window.
cat >"$tmp/script.txt" <<'EOF'
wait 2100
tap 512 25
drag 467 260 467 200 12
wait 100
bar 5
wait 300
drag 467 260 512 384 12
wait 100
bar 15
wait 600
gui keyboard WIN_DESC
gui keys "Say \"go\" caf\u00e9"
gui key OK
gui close WIN_DESC
wait 300
bar 3
wait 600
gui focus PlayName
gui keys "Python check"
gui key OK
gui focus teamCode
gui key CLEAR
gui keys "AB12"
gui key OK
gui select LST_PLAYBOOK 4
gui click BUT_SAVE
wait 600
dump dump.json
EOF
# The script's one non-ASCII character, written as UTF-8.
sed -i 's/\\u00e9/\xc3\xa9/' "$tmp/script.txt"
(cd "$tmp" && "$sim" --docs "$tmp/docs" "$tmp/script.txt") || { echo "FAIL: the driver script"; exit 1; }

file="$tmp/docs/Python check$(printf '%48s' '')AB12_4.json"
[ -f "$file" ] || { echo "FAIL: no play file"; ls "$tmp/docs"; exit 1; }

python3 - "$file" "$tmp/dump.json" <<'EOF' || exit 1
import json, sys

def refuse(token):
    raise ValueError("not JSON: " + token)

with open(sys.argv[1], encoding="utf-8") as f:
    doc = json.load(f, parse_constant=refuse)  # NaN and Infinity are not JSON
with open(sys.argv[2]) as f:
    frames = json.load(f)["players"]

fail = []
def check(ok, what):
    if not ok: fail.append(what)

check(isinstance(doc, dict), "the document is an object")
check(doc.get("name") == "Python check", "name")
check(doc.get("description") == 'Say "go" caf\u00e9', "description: %r" % doc.get("description"))
check(isinstance(doc.get("showOffence"), bool) and isinstance(doc.get("showDefense"), bool), "the two switches")
check(len(doc.get("lines", [])) == 22 and all(type(v) is int for v in doc["lines"]), "22 player images")
players = doc.get("players", [])
check(len(players) == 210 * len(frames) and len(frames) > 1, "210 values per frame")
check(all(type(v) in (int, float, bool) for v in players), "only numbers and booleans")
check(any(v is None for f in frames for v in f), "the play has slots without a value")
def typed(v): return (type(v) is bool, v)
expected = [typed(0 if v is None else v) for f in frames for v in f + [None] * (210 - len(f))]
check([typed(v) for v in players] == expected, "the frames the app held, an empty slot as 0")
for what in fail: print("FAIL:", what)
sys.exit(1 if fail else 0)
EOF
