#!/usr/bin/env bash
# Instructions of `mirvex level` as a whole process (start-up, the level and the
# exit) on the shortest and the longest chapter-1 solution, counted by
# valgrind's callgrind: unlike wall times they do not depend on the machine's load.
# Where perf can count them, the page faults of the same runs follow (the median
# of 30 runs each; they do not depend on the load either, and on a virtual
# machine each costs about as much as 10,000 instructions).
#
#   bench/puzzle_level/process_instructions.sh [client...]
#
# Each client named (default: build/release/apps/mirvex/mirvex) is counted in turn,
# so that an earlier build copied aside can be compared with this one.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
command -v valgrind > /dev/null || { echo "valgrind is needed" >&2; exit 1; }
[ $# -gt 0 ] || set -- "$root/build/release/apps/mirvex/mirvex"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
faults=false
if command -v perf > /dev/null && perf stat -x, -e page-faults true > /dev/null 2>&1; then faults=true; fi
if $faults; then
  printf '%-60s %14s %14s %14s %14s\n' client "map 1 (short)" "map 6 (long)" "map 1 faults" "map 6 faults"
else
  printf '%-60s %14s %14s\n' client "map 1 (short)" "map 6 (long)"
fi
for client in "$@"; do
  counts=()
  pages=()
  for map in 1 6; do
    run=("$client" level --map "Kelmarks/LevelMap/1/Level/map$map" --program "$root/tests/apps/programs/map$map.solution.json")
    valgrind --tool=callgrind --callgrind-out-file="$out/cg" "${run[@]}" > /dev/null 2> "$out/log"
    counts+=("$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out/log")")
    if $faults; then
      for _ in $(seq 30); do
        perf stat -x, -e page-faults "${run[@]}" 2>&1 > /dev/null | awk -F, '$3 == "page-faults" { print $1 }'
      done | sort -n | sed -n 15p > "$out/faults"
      pages+=("$(cat "$out/faults")")
    fi
  done
  if $faults; then
    printf '%-60s %14s %14s %14s %14s\n' "$client" "${counts[0]}" "${counts[1]}" "${pages[0]}" "${pages[1]}"
  else
    printf '%-60s %14s %14s\n' "$client" "${counts[0]}" "${counts[1]}"
  fi
done
