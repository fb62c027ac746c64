#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test: once in the optimized build,
# once more built with AddressSanitizer and UndefinedBehaviorSanitizer, then fuzzes the readers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# The browser tests' driver (playwright-core, which drives the system's Chromium).
npm ci --prefix tests/browser --no-audit --no-fund --loglevel=error
jobs=$(nproc)
# The three builds take about 6 GB; a full disk shows up as odd failures far from the cause.
free_kb=$(df -Pk . | awk 'NR == 2 { print $4 }')
[ "$free_kb" -ge $((7 * 1024 * 1024)) ] || echo "test.sh: warning: only $((free_kb / 1024)) MB free here; the builds need about 6 GB"

scripts/build.sh build
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 900
# The app for the browser, and its test in Chromium against the release build's server.
scripts/build-web.sh build-web
KORVALO_BUILD_DIR="$PWD/build" node --test tests/browser/web_app.test.js

scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DKORVALO_SANITIZE=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 1800
scripts/fuzz.sh build-fuzz
echo "all tests passed"
