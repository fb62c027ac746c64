#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (scripts/fuzz.sh [DIR], default build-asan: the
# sanitizer tree, which they share with its tests), runs each target's kept regression inputs
# once, then fuzzes it for FUZZ_SECONDS (30) on a scratch copy of its seed corpus plus the
# seeds the app's code writes now. Fails on any crash, leak, timeout or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-asan}
seconds=${FUZZ_SECONDS:-30}
targets=(settings load_play upload shared_list)

# The tree's other settings (build type, unity build) stay as they are.
cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKORVALO_SANITIZE=ON -DKORVALO_FUZZ=ON >/dev/null
ninja -C "$dir" write_seeds "${targets[@]/#/fuzz_}"

run="$dir/fuzz-run"
rm -rf "$run"
mkdir -p "$run"
"$dir/write_seeds" "$run/seeds"
# The documents directories of the targets live in memory when it can: every input is saved.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  TMPDIR=$(mktemp -d /dev/shm/korvalo-fuzz.XXXXXX)
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# The targets run side by side, each on a corpus of its own.
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$run/$t/corpus" "$run/$t/artifacts"
  for seeds in tests/fuzz/corpus/"$t" "$run/seeds/$t"; do
    [ -d "$seeds" ] && cp -r "$seeds"/. "$run/$t/corpus/"
  done
  # The inputs that found faults run once as they are (they may be larger than max_len), then
  # the fuzzing on small inputs.
  regressions=(tests/fuzz/regressions/"$t"/*)
  [ -e "${regressions[0]}" ] || regressions=()
  options=(-rss_limit_mb=2048 -timeout=20 -artifact_prefix="$run/$t/artifacts/")
  {
    { [ ${#regressions[@]} -eq 0 ] || "$dir/fuzz_$t" "${options[@]}" "${regressions[@]}"; } &&
      "$dir/fuzz_$t" "${options[@]}" -max_len=4096 -max_total_time="$seconds" -print_final_stats=1 "$run/$t/corpus"
  } >"$run/$t/log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz $t: $(grep -m1 -o '^Done [0-9]* runs in [0-9]* second(s)' "$run/$t/log")"
  else
    failed=1
    echo "fuzz $t FAILED; log $run/$t/log, inputs in $run/$t/artifacts/:"
    tail -n 60 "$run/$t/log"
  fi
done
[ "$failed" -eq 0 ] && echo "fuzz: no faults found"
exit "$failed"
