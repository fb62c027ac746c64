#!/usr/bin/env bash
# Installs every Debian package that the build, the app and the tests need, when missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev ffmpeg chromium
  libcurl4-openssl-dev libssl-dev nlohmann-json3-dev libcpp-httplib-dev libboost1.81-dev zlib1g-dev libcairo2-dev libpng-dev
  libpqxx-dev postgresql-15
  fonts-dejavu-core fonts-dejavu-extra fonts-font-awesome
  libgtest-dev libgmock-dev libbenchmark-dev libfast-float-dev libsimdjson-dev
  clang libclang-rt-14-dev llvm
  xvfb xdotool xauth time poppler-utils
  nodejs chromium
  emscripten fonttools  # the app for the browser (scripts/build-web.sh)
)
# npm comes with some builds of nodejs; Debian's is a package of its own.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

cmd="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "setup: missing packages; run as root:"
  echo "  apt-get update && $cmd"
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -q
$cmd
