#!/usr/bin/env bash
# Instructions of `mirvex level` as a whole process (start-up, the level and the
# exit) on the shortest and the longest chapter-1 solution, counted by
# valgrind's callgrind: unlike wall times they do not depend on the machine's load.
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
printf '%-60s %14s %14s\n' client "map 1 (short)" "map 6 (long)"
for client in "$@"; do
  counts=()
  for map in 1 6; do
    valgrind --tool=callgrind --callgrind-out-file="$out/cg" "$client" level \
      --map "Kelmarks/LevelMap/1/Level/map$map" --program "$root/tests/apps/programs/map$map.solution.json" \
      > /dev/null 2> "$out/log"
    counts+=("$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out/log")")
  done
  printf '%-60s %14s %14s\n' "$client" "${counts[0]}" "${counts[1]}"
done
