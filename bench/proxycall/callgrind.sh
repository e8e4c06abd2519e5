#!/usr/bin/env bash
# Instructions per call of every kind of proxycall_bench, raw JNI and proxy side by side, from
# one run under callgrind: the repeatable figure where timings are noisy. The virtual machine
# runs interpreted (-Xint), so that compilation does not change the count between runs;
# BENCH_JAVA_OPTIONS replaces that option (empty: compiled callees, less repeatable).
#
# callgrind.sh PROXYCALL_BENCH [CALLS]
set -euo pipefail
bench=$1 calls=${2:-2000}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
JAVA_TOOL_OPTIONS="${BENCH_JAVA_OPTIONS--Xint} ${JAVA_TOOL_OPTIONS:-}" valgrind --tool=callgrind --collect-atstart=no \
  --smc-check=all-non-file --callgrind-out-file="$out/cg.%p" "$bench" --callgrind "$calls" > "$out/log" 2>&1 ||
  { cat "$out/log" >&2; exit 1; }
# Each dump names its kind in its "desc: Trigger:" line and gives its count in "summary:".
declare -A count
for f in "$out"/cg.*; do
  label=$(sed -n 's/^desc: Trigger: Client Request: //p' "$f")
  total=$(sed -n 's/^summary: //p' "$f")
  [ -n "$label" ] && [ -n "$total" ] && count[$label]=$total
done
printf '%-18s %14s %14s %9s\n' kind "raw+check Ir" "proxy Ir" ratio
for kind in "static call" "instance call" "static int read" "static int write" "int field read" \
            "int field write" "new proxy + call"; do
  raw=${count["raw:$kind"]:-0} proxy=${count["proxy:$kind"]:-0}
  if [ "$raw" -gt 0 ]; then
    awk -v k="$kind" -v r="$raw" -v p="$proxy" -v n="$calls" \
      'BEGIN { printf "%-18s %14.1f %14.1f %9.3f\n", k, r / n, p / n, p / r }'
  fi
done
