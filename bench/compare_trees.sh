#!/usr/bin/env bash
# Runs the benchmarks of two build trees in turn and prints, for each benchmark both have, the
# median CPU time of each and their ratio: bench/compare_trees.sh BEFORE_BUILD AFTER_BUILD
# [ROUNDS] [FILTER]. Turns alternate so that a change in the machine's load falls on both.
# CPUS (default 6) is where they run; pick a core nothing else uses.
set -euo pipefail
before=$1/bench/korvalo-bench
after=$2/bench/korvalo-bench
rounds=${3:-3}
filter=${4:-.}
cpus=${CPUS:-6}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for ((round = 1; round <= rounds; ++round)); do
  for side in before after; do
    taskset -c "$cpus" "${!side}" --benchmark_filter="$filter" --benchmark_format=json \
      --benchmark_out="$out/$side-$round.json" --benchmark_out_format=json >/dev/null 2>&1
  done
done

python3 - "$out" "$rounds" <<'EOF'
import json, statistics, sys
out, rounds = sys.argv[1], int(sys.argv[2])
def times(side):
    seen = {}
    for r in range(1, rounds + 1):
        for b in json.load(open(f"{out}/{side}-{r}.json"))["benchmarks"]:
            seen.setdefault(b["name"], []).append(b["cpu_time"] * {"ns": 1e-3, "us": 1, "ms": 1e3, "s": 1e6}[b["time_unit"]])
    return {name: statistics.median(t) for name, t in seen.items()}
before, after = times("before"), times("after")
print(f"{'benchmark':56} {'before µs':>12} {'after µs':>12} {'after/before':>12}")
for name in before:
    if name in after:
        ratio = f"{after[name] / before[name]:12.3f}" if before[name] else f"{'-':>12}"
        print(f"{name:56} {before[name]:12.1f} {after[name]:12.1f} {ratio}")
EOF
