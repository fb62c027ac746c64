#!/usr/bin/env bash
# Headless Chromium plays the exported MP4 and WebM in a <video> element: it reads the
# duration and size that the export wrote and plays past the start without an error.
# Usage: browser_playback.sh BUILD_DIR
set -u
build="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/docs" "$tmp/profile"
echo '{"showHelp": false, "showMessage": false}' >"$tmp/docs/settings.json"
fail=0

# A recorded play (Start, then one long drag), saved under the name "Drive".
cat >"$tmp/record.txt" <<'EOF'
wait 2100
tap 512 25
wait 300
drag 467 260 700 300 60
wait 300
bar 3
wait 600
gui focus PlayName
gui key CLEAR
gui keys "Drive"
gui key OK
gui click BUT_SAVE
wait 600
gui button WIN_RESPONSE 2
wait 300
EOF
"$build/korvalo-sim" --docs "$tmp/docs" "$tmp/record.txt" >/dev/null || { echo "FAIL: recording the play"; exit 1; }
play=$(ls "$tmp"/docs/Drive*.json)

# The page writes what the element reports into its own text, which --dump-dom prints.
cat >"$tmp/page.html" <<'EOF'
<!doctype html>
<html><body><pre id="out">pending</pre>
<video id="v" muted playsinline preload="auto"></video>
<script>
const out = document.getElementById('out'), v = document.getElementById('v');
let meta = '';
v.addEventListener('loadedmetadata', () => {
  meta = 'duration=' + v.duration.toFixed(3) + ' width=' + v.videoWidth + ' height=' + v.videoHeight;
  out.textContent = meta;
  v.play().catch(e => { out.textContent = 'error=play ' + e; });
});
v.addEventListener('timeupdate', () => { if (v.currentTime > 0.5 && meta) out.textContent = meta + ' played'; });
v.addEventListener('error', () => { out.textContent = 'error=' + (v.error ? v.error.code + ' ' + v.error.message : '?'); });
v.src = location.hash.slice(1);
</script></body></html>
EOF

sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)

# check FILE EXPORT-OPTIONS WIDTH HEIGHT
check() {
    local file=$1 options=$2 width=$3 height=$4
    # shellcheck disable=SC2086
    "$build/korvalo-export" "$play" -o "$tmp/$file" $options || { echo "FAIL: exporting $file"; fail=1; return; }
    local want
    want=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$tmp/$file")
    local got
    got=$(timeout 120 chromium --headless --disable-gpu --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync --user-data-dir="$tmp/profile" "${sandbox[@]}" \
        --allow-file-access-from-files --autoplay-policy=no-user-gesture-required \
        --virtual-time-budget=10000 --dump-dom "file://$tmp/page.html#$file" 2>/dev/null |
        grep -o '<pre id="out">[^<]*' | sed 's/.*>//')
    echo "$file: $got (ffprobe duration $want)"
    case "$got" in
    "duration="*" width=$width height=$height played") ;;
    *) echo "FAIL: $file in Chromium: '$got', expected ${width}x$height, played"; fail=1; return ;;
    esac
    local duration=${got#duration=}
    duration=${duration%% *}
    awk -v a="$duration" -v b="$want" 'BEGIN { exit !(a - b < 0.05 && b - a < 0.05) }' ||
        { echo "FAIL: $file lasts $duration s in Chromium, $want s as written"; fail=1; }
}

check drive.mp4 "" 1024 768
check drive.webm "" 1024 768
check small.mp4 "--width 640" 640 480
check small.webm "--width 640" 640 480

[ $fail -eq 0 ] && echo "browser playback: ok"
exit $fail
