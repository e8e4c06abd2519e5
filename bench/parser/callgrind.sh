#!/usr/bin/env bash
# Instructions of one pass over java.base's classes, this build's parser against another build's
# (say an earlier commit's, built in a worktree of its own), each under callgrind: the repeatable
# figure where timings swing with the machine. The lazy pass is the tree as the generator uses
# it; the full pass reads every node as well. Goal: each at most 1.03 of the peer's.
#
# callgrind.sh BENCH_PARSER PEER_BENCH_PARSER
set -euo pipefail
ours=$1 peer=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
count() { # BENCH PASS: the instructions of the pass's function alone
  valgrind --tool=callgrind --toggle-collect="*${2}Pass*" --callgrind-out-file="$out/cg" "$1" --only "$2" 1 \
    > "$out/log" 2>&1 || { cat "$out/log" >&2; exit 1; }
  sed -n 's/^summary: //p' "$out/cg"
}
printf '%-6s %14s %14s %8s\n' pass "peer Ir" "ours Ir" ratio
for pass in lazy full; do
  p=$(count "$peer" $pass) o=$(count "$ours" $pass)
  awk -v k=$pass -v p="$p" -v o="$o" \
    'BEGIN { printf "%-6s %14.0f %14.0f %8.4f %s\n", k, p, o, o / p, o / p <= 1.03 ? "ok (1.03)" : "over goal (1.03)" }'
done
