#!/usr/bin/env bash
# Builds the app for the browser into build-web/app/: scripts/build-web.sh [DIR] (default build-web).
# Installs Debian's emscripten and fonttools and the source packages of SDL2, SDL2_ttf,
# SDL2_image and freetype when missing, builds those libraries for the web once into DIR/deps
# (kept for the next run), draws the assets with the desktop build's tool (build/, built when
# missing), links the app, packs the assets and puts the page together. KORVALO_WEB_JOBS sets
# the parallel jobs (default: every CPU).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(realpath -m "${1:-build-web}")
deps=$dir/deps
jobs=${KORVALO_WEB_JOBS:-$(nproc)}
mkdir -p "$dir" "$deps"

# Debian's emscripten: its ports download from the internet, so the libraries come from
# Debian's source packages instead; its cache is frozen, so a copy of our own is used.
install_toolchain() {
  if ! command -v emcc >/dev/null; then
    [ "$(id -u)" -eq 0 ] || { echo "build-web: emscripten is missing; run as root"; exit 1; }
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends emscripten
  fi
  if ! command -v pyftsubset >/dev/null; then
    [ "$(id -u)" -eq 0 ] || { echo "build-web: fonttools is missing; run as root"; exit 1; }
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends fonttools
  fi
  if [ ! -f /etc/apt/sources.list.d/korvalo-src.sources ]; then
    [ "$(id -u)" -eq 0 ] || { echo "build-web: the deb-src entry is missing; run as root"; exit 1; }
    cat >/etc/apt/sources.list.d/korvalo-src.sources <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    apt-get update -q
  fi
}

export NODE_PATH=/usr/share/nodejs
export EM_CONFIG=$deps/emscripten.config
setup_emscripten() {
  if [ ! -d "$deps/em-cache" ]; then
    cp -r /usr/share/emscripten/cache "$deps/em-cache.tmp"
    mv "$deps/em-cache.tmp" "$deps/em-cache"
  fi
  { sed -e '/^FROZEN_CACHE/d' -e '/^CACHE/d' /usr/share/emscripten/.emscripten
    echo
    echo "FROZEN_CACHE = False"
    echo "CACHE = '$deps/em-cache'"
  } >"$EM_CONFIG"
}

fetch_sources() {
  local src=$deps/src
  [ -f "$src/.stamp" ] && return
  rm -rf "$src" && mkdir -p "$src"
  (cd "$src" && apt-get source --download-only libsdl2 libsdl2-ttf libsdl2-image freetype >/dev/null)
  for t in "$src"/*.orig.tar.*; do
    case $t in *.asc) continue ;; esac
    tar -xf "$t" -C "$src"
  done
  touch "$src/.stamp"
}

# The libraries' headers and archives go to $deps/prefix.
# A library of C files compiled straight into an archive: build_c_library NAME SRCDIR FILES...
build_c_library() {
  local name=$1 srcdir=$2
  shift 2
  [ -f "$deps/prefix/lib/lib$name.a" ] && return
  local obj=$deps/$name-build
  rm -rf "$obj" && mkdir -p "$obj" "$deps/prefix/lib"
  local files=("$@")
  printf '%s\n' "${files[@]}" | xargs -P"$jobs" -I{} sh -c \
    'emcc -O2 -c "$0" -o "$1/$(basename "$0" .c).o" $2' {} "$obj" \
    "-I$deps/prefix/include/SDL2 -I$deps/prefix/include/freetype2 -I$srcdir $CFLAGS_EXTRA"
  emar rcs "$deps/prefix/lib/lib$name.a" "$obj"/*.o
}

# SDL2 as emscripten's own port builds it: the files of its subsystems and of the browser's
# drivers, with the configuration for emscripten that SDL carries (its CMake configure step
# alone is minutes of compiler runs one after another).
build_sdl2() {
  [ -f "$deps/prefix/lib/libSDL2.a" ] && return
  local top s
  top=$(echo "$deps"/src/SDL2-2.*)
  s=$top/src
  mkdir -p "$deps/prefix/include/SDL2"
  cp "$top"/include/*.h "$deps/prefix/include/SDL2/"
  CFLAGS_EXTRA=-w build_c_library SDL2 "$s" $(ls "$s"/*.c \
    "$s"/{atomic,audio,cpuinfo,dynapi,events,file,haptic,joystick,locale,misc,power,render,sensor,stdlib,thread,timer,video}/*.c \
    "$s"/render/*/*.c "$s"/video/{emscripten,yuv2rgb}/*.c "$s"/audio/{emscripten,disk,dummy}/*.c \
    "$s"/joystick/{emscripten,virtual}/*.c "$s"/{haptic,sensor}/dummy/*.c "$s"/loadso/dlopen/*.c \
    "$s"/{power,filesystem,locale,misc}/emscripten/*.c "$s"/timer/unix/*.c "$s"/thread/generic/*.c)
}

build_freetype() {
  [ -f "$deps/prefix/lib/libfreetype.a" ] && return
  emcmake cmake -S "$deps"/src/freetype-2.* -B "$deps/freetype-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps/prefix" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
  emmake make -C "$deps/freetype-build" -j"$jobs" install >/dev/null
}

# SDL2_image with the stb_image its tarball carries (no libpng or zlib); SDL2_ttf without
# harfbuzz.
build_sdl2_image() {
  local src
  src=$(echo "$deps"/src/SDL2_image-2.*)
  CFLAGS_EXTRA="-DUSE_STBIMAGE -DLOAD_PNG -DLOAD_JPG -DLOAD_BMP -DLOAD_GIF" \
    build_c_library SDL2_image "$src" $(ls "$src"/IMG*.c | grep -v IMG_WIC)
  cp "$src"/SDL_image.h "$deps/prefix/include/SDL2/"
}

build_sdl2_ttf() {
  local src
  src=$(echo "$deps"/src/SDL2_ttf-2.*)
  CFLAGS_EXTRA="-DTTF_USE_HARFBUZZ=0" build_c_library SDL2_ttf "$src" "$src/SDL_ttf.c"
  cp "$src"/SDL_ttf.h "$deps/prefix/include/SDL2/"
}

# The image assets, theme and fonts, as the desktop build draws them.
draw_assets() {
  if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  ninja -C build -j"$jobs" assets >/dev/null
}

build_app() {
  mkdir -p "$dir/include"
  # Header-only libraries the sources include, from Debian.
  ln -sfn /usr/include/nlohmann "$dir/include/nlohmann"
  ln -sfn /usr/include/fast_float "$dir/include/fast_float"
  emcmake cmake -S src/platform/web -B "$dir/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKORVALO_DEPS="$deps/prefix" -DKORVALO_JSON_INCLUDE="$dir/include" >/dev/null
  ninja -C "$dir/cmake" -j"$jobs"
}

# The assets in two packages, of which a page loads one: "hi" with the @2x pictures (what the
# app draws at a scale of 1 or more, nearly every screen), "lo" with the pictures they double.
# The fonts are cut to the Latin, Greek and Cyrillic letters, punctuation and symbols, without
# hinting. The help pictures stay out of both: the page fetches those of its scale after the
# app has started.
package_assets() {
  local out=$dir/assets
  rm -rf "$out" && mkdir -p "$out/hi" "$out/lo" "$out/help"
  (cd build/assets && find . -type f ! -name .stamp) | while read -r f; do
    f=${f#./}
    local base=${f%.*} ext=${f##*.} to=(hi lo)
    case $f in
      help*) to=(help) ;;
      *@2x.*) to=(hi) ;;
      *) [ -f "build/assets/$base@2x.$ext" ] && to=(lo) ;;
    esac
    for t in "${to[@]}"; do mkdir -p "$(dirname "$out/$t/$f")" && cp "build/assets/$f" "$out/$t/$f"; done
  done
  for t in hi lo; do
    for font in DejaVuSans DejaVuSans-Bold; do
      pyftsubset "build/assets/fonts/$font.ttf" --no-hinting --layout-features='*' --output-file="$out/$t/fonts/$font.ttf" \
        --unicodes='U+0020-007E,U+00A0-024F,U+0300-036F,U+0370-03FF,U+0400-04FF,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF,U+2200-22FF,U+25A0-25FF,U+2600-26FF' \
        2>/dev/null
    done
    (cd "$out" && python3 /usr/share/emscripten/tools/file_packager.py "assets-$t.data" --preload "$t@/assets" \
      --js-output="assets-$t.js" --no-heap-copy >/dev/null)
  done
}

# build-web/app: the page, and the app's files under names that carry a hash of their
# content, so that the server may let browsers keep them for a year.
assemble_app() {
  local app=$dir/app page=src/platform/web/page
  rm -rf "$app.tmp" && mkdir -p "$app.tmp"
  local -a names=() hashed=()
  local f hash name
  for f in "$dir"/cmake/korvalo.{js,wasm} "$dir"/assets/assets-{hi,lo}.{js,data} "$dir"/assets/help/*; do
    name=$(basename "$f")
    hash=$(sha256sum "$f" | cut -c1-12)
    cp "$f" "$app.tmp/${name%.*}.$hash.${name##*.}"
    names+=("$name")
    hashed+=("${name%.*}.$hash.${name##*.}")
  done
  cp "$page/index.html" "$page/app.css" "$page/manifest.webmanifest" "$app.tmp/"
  cp build/assets/icon.png "$app.tmp/icon.png"
  # The page's table of the files by their plain names, and the service worker's list.
  local table="" list="" i
  for i in "${!names[@]}"; do
    table+="'${names[$i]}': '${hashed[$i]}', "
    case ${names[$i]} in korvalo.*) list+="'${hashed[$i]}', " ;; esac
  done
  local version
  version=$(cat "$app.tmp"/* "$page"/* | sha256sum | cut -c1-12)
  sed -e "s/@FILES@/${table%, }/" "$page/app.js" >"$app.tmp/app.js"
  sed -e "s/@VERSION@/$version/" -e "s/@FILES@/${list%, }/" "$page/sw.js" >"$app.tmp/sw.js"
  rm -rf "$app" && mv "$app.tmp" "$app"
}

install_toolchain
setup_emscripten
fetch_sources
build_sdl2
build_freetype
build_sdl2_image
build_sdl2_ttf
draw_assets
build_app
package_assets
assemble_app
echo "build-web: the app is in $dir/app"
