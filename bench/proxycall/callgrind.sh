#!/usr/bin/env bash
# Instructions per call of every kind of proxycall_bench, the fair raw JNI peer (the proxy's call
# form, ExceptionCheck after calls only), the proxy and the old peer (variadic calls, a check
# after every call) side by side, from one run under callgrind: the repeatable figure where
# timings are noisy. The goals: the proxy at most 1.05 of the fair peer for calls, fields and
# objects, 1.3 for strings, 1.2 for an int[] argument, 2.0 for a Java exception. The virtual machine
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
printf '%-18s %10s %10s %10s %11s %10s\n' kind "fair Ir" "proxy Ir" "old Ir" proxy/fair proxy/old
declare -A goal=(["string argument"]=1.3 ["string result"]=1.3 ["string round trip"]=1.3
                 ["int[16] argument"]=1.2 ["java exception"]=2.0)
for kind in "static call" "instance call" "static int read" "static int write" "int field read" \
            "int field write" "new proxy + call" "new object + call" "object result" \
            "string argument" "string result" "string round trip" "int[16] argument" "java exception"; do
  raw=${count["raw:$kind"]:-0} fair=${count["fair:$kind"]:-0} proxy=${count["proxy:$kind"]:-0}
  if [ "$raw" -gt 0 ] && [ "$fair" -gt 0 ]; then
    awk -v k="$kind" -v r="$raw" -v f="$fair" -v p="$proxy" -v n="$calls" -v g="${goal[$kind]:-1.05}" \
      'BEGIN { printf "%-18s %10.1f %10.1f %10.1f %11.3f %10.3f %s\n", k, f / n, p / n, r / n, p / f, p / r,
               p / f <= g ? "ok (" g ")" : "over goal (" g ")" }'
  fi
done
