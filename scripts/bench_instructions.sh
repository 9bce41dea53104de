#!/usr/bin/env bash
# Counts the instructions of the board's cases under callgrind (noise-free, unlike the timings
# of pellora_bench) and prints the ratios the timings are judged by.
# usage: bench_instructions.sh [build folder]   (needs valgrind)
set -euo pipefail
build="${1:-build}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --collect-atstart=no \
  --callgrind-out-file="$out/cg.out" "$build/bin/pellora_bench" instructions \
  > "$out/log.txt" 2>&1 || { tail -20 "$out/log.txt"; exit 1; }
# Each dump names its case in a "desc: Trigger: Client Request: <case>" line, and its count
# in "totals:".
for f in "$out"/cg.out.*; do
  name="$(sed -n 's/^desc: Trigger: Client Request: //p' "$f")"
  total="$(sed -n 's/^totals: \([0-9]*\).*/\1/p' "$f")"
  [ -n "$name" ] && printf '%s\t%s\n' "$name" "$total"
done | sort > "$out/counts.tsv"
awk -F'\t' '
  { n[$1] = $2; printf "%-28s %14.1f M instructions\n", $1, $2 / 1e6 }
  END {
    printf "\njournal pass 10,000 / 100: %.2f (target <= 1.5)\n", n["journal 10000"] / n["journal 100"]
    printf "rebuild of 10,000 / floor: %.2f (target <= 1.3)\n", n["rebuild 10000"] / n["floor 10000"]
    printf "shown pass of 10,000 sorted / unsorted: %.2f (target <= 1.5)\n", \
      n["shown sorted journal 10000"] / n["shown journal 10000"]
  }' "$out/counts.tsv"
