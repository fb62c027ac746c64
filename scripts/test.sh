#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test: once in the optimized build,
# once more built with clang's AddressSanitizer and UndefinedBehaviorSanitizer, then fuzzes
# the readers in that same tree. Prints the time each stage took, in wall and CPU time.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
# Each stage's line of the summary, and the logs of the stages run beside others.
mkdir -p build-logs
times=build-logs/stages
: >"$times"
# The CPU seconds that the finished children of the shell of process id $1 have used.
children_cpu() {
  local stat
  read -r stat <"/proc/$1/stat"
  set -- ${stat##*) }
  echo $(((${14} + ${15}) / $(getconf CLK_TCK)))
}
# stage NAME COMMAND...: runs the command and notes how long it took. It runs in a shell of
# its own, whose children are the stage's alone.
stage() {
  local name=$1 start=$SECONDS cpu
  shift
  cpu=$(mktemp -p build-logs)
  (
    "$@"
    children_cpu "$BASHPID" >"$cpu"
  )
  local took=$((SECONDS - start))
  cpu=$(cat "$cpu" && rm "$cpu")
  printf '%-30s %3d min %2d s, CPU %4d s\n' "$name" $((took / 60)) $((took % 60)) "$cpu" >>"$times"
  echo "test.sh: $name took $((took / 60)) min $((took % 60)) s (CPU $cpu s)"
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

# overlap NAME COMMAND...: starts a stage that runs beside the stages that follow, at the
# lowest priority, so that it takes only the CPU time they leave: tests wait on servers,
# Chromium and FFmpeg for much of theirs. Its output goes to build-logs/NAME.log, shown when
# it ends. It runs as a job of its own (set -m), stopped with the script if the script fails.
overlap() {
  local name=$1
  shift
  set -m
  stage "$name (overlapped)" nice -n 19 "$@" </dev/null >"build-logs/$name.log" 2>&1 &
  overlapped=$!
  set +m
  overlapped_name=$name
  trap 'kill -- -$overlapped 2>/dev/null || true' EXIT
}
# finish: waits for the overlapped stage and notes how long the script waited for it.
finish() {
  local start=$SECONDS status=0
  wait "$overlapped" || status=$?
  trap - EXIT
  cat "build-logs/$overlapped_name.log"
  [ "$status" -eq 0 ] || { echo "test.sh: $overlapped_name failed"; exit "$status"; }
  local took=$((SECONDS - start))
  printf '%-30s %3d min %2d s\n' "  $overlapped_name waited for" $((took / 60)) $((took % 60)) >>"$times"
}

stage setup setup
# Each library is built as a few large sources (a unity build): from scratch, most of the
# time would go to parsing the same headers again.
# Line tables only, enough for a backtrace: full debug information would take a good part of
# the build.
stage build scripts/build.sh build -DCMAKE_UNITY_BUILD=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
# One clang tree for the sanitizer tests and the fuzzers: everything in it is instrumented
# for both. Its assertions are on; its code is optimized a little (-O1, as the sanitizers' and
# libFuzzer's authors advise), for tests and fuzzing much faster than at -O0; the tests' own
# code is not. The benchmarks are built in the release tree only. It is built beside the
# release tests.
overlap sanitizer-build scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_CXX_COMPILER=clang++ -DKORVALO_SANITIZE=ON -DKORVALO_FUZZ=ON -DCMAKE_UNITY_BUILD=ON -DKORVALO_BENCH=OFF
stage tests ctest --test-dir build --output-on-failure -j"$jobs" --timeout 900
finish
# The app for the browser (its dependencies built once per run), built beside the sanitizer
# tests, then its test in Chromium against the release build's server.
overlap web-build scripts/build-web.sh build-web
stage sanitizer-tests sanitizer_tests
finish
stage web-tests env KORVALO_BUILD_DIR="$PWD/build" node --test tests/browser/web_app.test.js
stage fuzz scripts/fuzz.sh build-asan
echo "all tests passed in $((SECONDS / 60)) min $((SECONDS % 60)) s; the stages took:"
sed 's/^/  /' "$times"
