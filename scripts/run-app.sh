#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the app and runs it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
exec build/korvalo "$@"
