#!/usr/bin/env bash
# The side-by-side comparison: the same 1,000,000-iteration loop ("repeat
# 1000000: change a by 1") on the interpreter, on a Scratch-style block VM
# (npm scratch-vm, headless, turbo) and on a stepping JavaScript interpreter
# (npm js-interpreter), printed as one table of ns per statement with the
# ratios. A benchmark, never a test.
#
#   bench/peers/compare.sh [runs]
#
# With MIRVEX_BASELINE_LOOP naming the loop runner of an earlier build (its
# bench/peers/peer_loop, copied aside), that one runs too, in the same
# minute, as the row "mirvex, baseline": a before/after under the same load.
#
# Builds the Release folder build/release when its runner is missing and
# installs the npm packages into build/peers/ on first use (node and npm come
# with scripts/setup).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
runs="${1:-3}"
build="$root/build/release"
peers="$root/build/peers"

"$root/scripts/setup"
if [ ! -x "$build/bench/peers/peer_loop" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIRVEX_BENCH=ON >/dev/null
fi
cmake --build "$build" --target peer_loop >/dev/null

if [ ! -f "$peers/package.json" ] || ! cmp -s "$root/bench/peers/package.json" "$peers/package.json" ||
   [ ! -d "$peers/node_modules" ]; then
  mkdir -p "$peers"
  cp "$root/bench/peers/package.json" "$peers/package.json"
  (cd "$peers" && npm install --no-audit --no-fund --omit=dev --loglevel=error >/dev/null)
fi

ours="$("$build/bench/peers/peer_loop" "$root/bench/peers/loop.program.json" "$runs")"
baseline=""
if [ -n "${MIRVEX_BASELINE_LOOP:-}" ]; then
  baseline="$("$MIRVEX_BASELINE_LOOP" "$root/bench/peers/loop.program.json" "$runs" |
              sed 's/"peer":"mirvex"/"peer":"mirvex, baseline"/')"
fi
# The VM logs its warnings (no asset storage attached) on the standard output: keep the JSON lines.
theirs="$(node "$root/bench/peers/peers.js" "$peers/node_modules" 1000000 "$runs" 2>/dev/null | grep "^{")"

printf '%s\n%s\n%s\n' "$ours" "$baseline" "$theirs" | grep -v '^$' | node -e '
const rows = require("fs").readFileSync(0, "utf8").trim().split("\n").map((l) => JSON.parse(l));
const ours = rows.find((r) => r.peer === "mirvex");
const pad = (s, n) => String(s).padEnd(n);
const num = (s, n) => String(s).padStart(n);
console.log(pad("interpreter", 32) + num("statements", 12) + num("ms", 10) + num("ns/statement", 14) +
            num("vs mirvex", 11) + num("result", 10));
for (const r of rows) {
  const ratio = r.nsPerStatement / ours.nsPerStatement;
  console.log(pad(r.peer, 32) + num(r.statements, 12) + num((r.ns / 1e6).toFixed(1), 10) +
              num(r.nsPerStatement.toFixed(1), 14) + num(ratio.toFixed(1) + "x", 11) + num(r.result, 10));
}
if (ours.steps) console.log("mirvex: " + ours.steps + " steps, " + ours.nsPerStep.toFixed(1) + " ns a step");
'
