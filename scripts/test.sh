#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test: once in the optimized build,
# once more built with clang's AddressSanitizer and UndefinedBehaviorSanitizer, then fuzzes
# the readers in that same tree. Prints the time each stage took.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
times=()
# stage NAME COMMAND...: runs the command and notes how long it took.
stage() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  local took=$((SECONDS - start))
  times+=("$(printf '%-16s %3d min %2d s' "$name" $((took / 60)) $((took % 60)))")
  echo "test.sh: $name took $((took / 60)) min $((took % 60)) s"
}

setup() {
  scripts/setup.sh
  # The browser tests' driver (playwright-core, which drives the system's Chromium).
  npm ci --prefix tests/browser --no-audit --no-fund --loglevel=error
  # The two builds take about 5 GB; a full disk shows up as odd failures far from the cause.
  local free_kb
  free_kb=$(df -Pk . | awk 'NR == 2 { print $4 }')
  [ "$free_kb" -ge $((6 * 1024 * 1024)) ] || echo "test.sh: warning: only $((free_kb / 1024)) MB free here; the builds need about 5 GB"
}

sanitizer_tests() {
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
  export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 1800
}

stage setup setup
# Each library is built as a few large sources (a unity build): from scratch, most of the
# time would go to parsing the same headers again.
# Line tables only, enough for a backtrace: full debug information would take a good part of
# the build.
stage build scripts/build.sh build -DCMAKE_UNITY_BUILD=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
stage tests ctest --test-dir build --output-on-failure -j"$jobs" --timeout 900
# The app for the browser (its dependencies built once per run), and its test in Chromium
# against the release build's server.
stage web-build scripts/build-web.sh build-web
stage web-tests env KORVALO_BUILD_DIR="$PWD/build" node --test tests/browser/web_app.test.js
# One clang tree for the sanitizer tests and the fuzzers: everything in it is instrumented
# for both. Its assertions are on; it is optimized a little (-O1, as the sanitizers' and
# libFuzzer's authors advise), for tests and fuzzing much faster than at -O0. The
# benchmarks are built in the release tree only.
stage sanitizer-build scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_CXX_COMPILER=clang++ -DKORVALO_SANITIZE=ON -DKORVALO_FUZZ=ON -DCMAKE_UNITY_BUILD=ON -DKORVALO_BENCH=OFF
stage sanitizer-tests sanitizer_tests
stage fuzz scripts/fuzz.sh build-asan
echo "all tests passed; the stages took:"
printf '  %s\n' "${times[@]}"
