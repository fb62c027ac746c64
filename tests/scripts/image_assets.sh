#!/usr/bin/env bash
# Checks that the build drew every image of the app, at its base size and as "@2x" at
# twice the pixels. Usage: image_assets.sh BUILD_DIR
set -euo pipefail

assets="$1/assets"
failures=0

# Big-endian number from `count` bytes of a file at `offset`.
read_be() {
    local file=$1 offset=$2 count=$3 value=0 byte
    for byte in $(od -An -v -tu1 -j "$offset" -N "$count" "$file"); do
        value=$((value * 256 + byte))
    done
    echo "$value"
}

png_size() {
    local file=$1
    [ "$(od -An -v -tx1 -N 8 "$file" | tr -d ' \n')" = "89504e470d0a1a0a" ] || return 1
    echo "$(read_be "$file" 16 4)x$(read_be "$file" 20 4)"
}

# Walks the JPEG segments up to the first start-of-frame marker, which holds the size.
jpg_size() {
    local file=$1 offset=2 marker length
    [ "$(od -An -v -tx1 -N 2 "$file" | tr -d ' \n')" = "ffd8" ] || return 1
    local end
    end=$(stat -c %s "$file")
    while [ "$offset" -lt "$end" ]; do
        [ "$(read_be "$file" "$offset" 1)" -eq 255 ] || return 1
        marker=$(read_be "$file" $((offset + 1)) 1)
        length=$(read_be "$file" $((offset + 2)) 2)
        if [ "$marker" -ge 192 ] && [ "$marker" -le 207 ] && [ "$marker" -ne 196 ] &&
           [ "$marker" -ne 200 ] && [ "$marker" -ne 204 ]; then
            echo "$(read_be "$file" $((offset + 7)) 2)x$(read_be "$file" $((offset + 5)) 2)"
            return 0
        fi
        offset=$((offset + 2 + length))
    done
    return 1
}

check() {
    local width=$2 height=$3 ext=${1##*.} base=${1%.*}
    local scale suffix file expected actual
    for scale in 1 2; do
        suffix=""
        [ "$scale" -eq 2 ] && suffix="@2x"
        file="$assets/$base$suffix.$ext"
        expected="$((width * scale))x$((height * scale))"
        if [ ! -s "$file" ]; then
            echo "missing: $file"; failures=$((failures + 1)); continue
        fi
        actual=$("${ext}_size" "$file") || actual="unreadable"
        if [ "$actual" != "$expected" ]; then
            echo "wrong size: $file is $actual, expected $expected"; failures=$((failures + 1))
        fi
    done
}

check player_tiles.png 720 144
check f1.png 2048 986
check arrow.png 40 40
check arrowdouble.png 40 40
check splashhorizontal.png 2048 1536
check help1.jpg 1600 1000
check help2.jpg 1600 1000
check icon.png 256 256

[ "$failures" -eq 0 ] && echo "all image assets present at their sizes"
exit $((failures > 0))
