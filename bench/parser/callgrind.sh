#!/usr/bin/env bash
# Instructions of one pass over java.base's classes, this build's parser against another build's
# (say an earlier commit's, built in a worktree of its own), each under callgrind: the repeatable
# figure where timings swing with the machine. The lazy pass is the tree as the generator uses
# it; the full pass reads every node as well. Goal: each at most 1.03 of the peer's.
#
# Then the lazy parse of one class made of non-ASCII string constants (Cyrillic, Greek and CJK
# text, every byte of it looked at by the format check), at two sizes: a check must cost in
# proportion to the bytes it reads. Both builds read the classes of the JDK's java.base module
# from a path built into them; here that path shows, in a mount namespace of the run's own, an
# archive holding the one class instead. Goal: at most 1.5 instructions a byte of text more than
# the peer at either size.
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
printf '%-14s %14s %14s %8s\n' pass "peer Ir" "ours Ir" ratio
for pass in lazy full; do
  p=$(count "$peer" $pass) o=$(count "$ours" $pass)
  awk -v k=$pass -v p="$p" -v o="$o" \
    'BEGIN { printf "%-14s %14.0f %14.0f %8.4f %s\n", k, p, o, o / p, o / p <= 1.03 ? "ok (1.03)" : "over goal (1.03)" }'
done

# The module's path as each build has it.
module=$(grep -aom1 '/[^[:cntrl:]]*/jmods/java\.base\.jmod' "$ours" || true)
peerModule=$(grep -aom1 '/[^[:cntrl:]]*/jmods/java\.base\.jmod' "$peer" || true)
if [ -z "$module" ] || [ "$module" != "$peerModule" ] || ! unshare -rm true 2>/dev/null; then
  echo "non-ASCII: not measured (the builds name different modules, or no mount namespace can be made)"
  exit 0
fi
# A class of `strings` constants of `length` bytes each, alone in an archive.
nonAsciiClass() { # FILE STRINGS LENGTH
  python3 - "$@" <<'PY'
import struct, sys, zipfile
path, strings, length = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
words = ["Привет", "мир", "καλημέρα", "κόσμε", "日本語の", "文字列", "한국어", "текст", "ελληνικά", "漢字"]
texts = []
for k in range(strings):
    t, w = "", k
    while len(t.encode()) < length:
        t += words[w % len(words)] + " "
        w = w * 7 + 3
    texts.append(t.encode()[:length].decode(errors="ignore").encode())
pool = [b"\x01" + struct.pack(">H", 9) + b"q/Strings", b"\x07" + struct.pack(">H", 1),
        b"\x01" + struct.pack(">H", 16) + b"java/lang/Object", b"\x07" + struct.pack(">H", 3)]
for t in texts:
    pool.append(b"\x01" + struct.pack(">H", len(t)) + t)
    pool.append(b"\x08" + struct.pack(">H", len(pool)))
body = b"\xca\xfe\xba\xbe" + struct.pack(">HHH", 0, 52, len(pool) + 1) + b"".join(pool)
body += struct.pack(">HHHHHHH", 0x21, 2, 4, 0, 0, 0, 0)
with zipfile.ZipFile(path, "w", zipfile.ZIP_STORED) as z:
    z.writestr("classes/q/Strings.class", body)
print(sum(len(t) for t in texts))
PY
}
countIn() { # ARCHIVE BENCH: the lazy pass over the archive in place of the module
  unshare -rm sh -c 'mount --bind "$1" "$2" && exec valgrind --tool=callgrind --toggle-collect="*lazyPass*" \
    --callgrind-out-file="$3/cg" "$4" --only lazy 1' sh "$1" "$module" "$out" "$2" > "$out/log" 2>&1 \
    || { cat "$out/log" >&2; exit 1; }
  sed -n 's/^summary: //p' "$out/cg"
}
for strings in 64 512; do
  bytes=$(nonAsciiClass "$out/strings.jar" $strings 1000)
  p=$(countIn "$out/strings.jar" "$peer") o=$(countIn "$out/strings.jar" "$ours")
  awk -v k="non-ASCII $((bytes / 1000)) KB" -v p="$p" -v o="$o" -v b="$bytes" \
    'BEGIN { e = (o - p) / b; printf "%-14s %14.0f %14.0f %8.4f %.2f instructions a byte more: %s\n", k, p, o, o / p, e,
             e <= 1.5 ? "ok (1.5)" : "over goal (1.5)" }'
done
