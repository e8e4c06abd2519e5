#!/usr/bin/env bash
# Runs one bundled example end to end: generates the C++ proxies of its Java classes, compiles
# them with the example's C++ program (g++ -std=c++17 -Wall -Werror), runs the program against
# the real JVM, found through a registry fixture that names this machine's JDK, and compares
# its output with the expected output.
#
# run-example.sh NAME BUILD_DIR JAVA_HOME [FLAG...]
# The flags are given to g++ as well: a build with a sanitizer gives its own, since the program
# links the runtime library of that build.
set -euo pipefail
name=$1 build=$(cd "$2" && pwd) jdk=$3
shift 3
extra=("$@")
src=$(cd "$(dirname "$0")" && pwd)
generate="$build/generator/cli/nuvix_generate"
runtime_include="$src/../runtime/include"
proxyrt_dir=$(dirname "$(find "$build/runtime" -maxdepth 1 -name 'libproxyrt.so' | head -1)")
# EXAMPLE_WORK: another folder for the run (a test that runs an example on a second JDK).
work="${EXAMPLE_WORK:-$build/examples/run-$name}"
# Two runs in one folder at once would empty and refill it under each other.
# shellcheck source=lock.sh
source "$src/lock.sh"
hold_lock "$work.lock" "$work" run-example.sh
rm -rf "$work" && mkdir -p "$work"

cxxflags=(-std=c++17 -Wall -Werror -O1 -fPIC -I "$runtime_include" -I "$jdk/include" -I "$jdk/include/linux" "${extra[@]}")
compile() { # OUT INCLUDE_DIR SOURCES... (-shared to make a library)
  # The sources share most of what they read (the runtime's header, and every proxy header
  # through defproxies.h in the implementations, delegators and the program), so they are
  # compiled in as many batches as there are cores, each batch one translation unit.
  local out=$1 inc=$2; shift 2
  local shared=() sources=() objects=() jobs
  for a in "$@"; do
    if [ "$a" = -shared ]; then shared=(-shared); else sources+=("$a"); fi
  done
  : > "$inc/stdafx.h"
  mkdir -p "$inc/batches"
  jobs=$(nproc)
  local i=0
  for s in "${sources[@]}"; do
    echo "#include \"$s\"" >> "$inc/batches/batch$((i % jobs)).cpp"
    i=$((i + 1))
  done
  # Names end at NUL, never at a quote or a blank that a folder's name holds.
  printf '%s\0' "$inc"/batches/batch*.cpp | xargs -0 -P "$jobs" -I{} g++ "${cxxflags[@]}" -I "$inc" -c {} -o {}.o
  g++ "${shared[@]}" "${extra[@]}" "$inc"/batches/batch*.cpp.o -L "$proxyrt_dir" -lproxyrt -Wl,-rpath,"$proxyrt_dir" -o "$out"
}

# The registry as the runtime library reads it: the JDK of this machine as the current JRE.
cat > "$work/registry.reg" <<REG
Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Runtime Environment]
"CurrentVersion"="17"

[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\17]
"JavaHome"="$jdk"
"RuntimeLib"="$jdk/lib/server/libjvm.so"
REG
export NUVIX_REGISTRY="$work/registry.reg"

case "$name" in
calc)
  classes="$build/examples/calc/classes"
  # The program's proxies, and, as a library of its own, the native methods of NativeMath.
  "$generate" --jre "$jdk" --out "$work/gen" --classpath "$classes" --implement com.example.calc.Greeter \
    com.example.calc.Calculator 'com.example.calc.Calculator$Memory' \
    com.example.calc.Politely com.example.calc.Thrower com.example.calc.NativeMath
  "$generate" --jre "$jdk" --out "$work/gen-natives" --classpath "$classes" --natives com.example.calc.NativeMath
  compile "$work/libexamplenatives.so" "$work/gen-natives" -shared "$work"/gen-natives/*.cpp "$src/calc/natives.cpp"
  compile "$work/calc" "$work/gen" "$work"/gen/*.cpp "$src/calc/main.cpp"
  "$work/calc" "$classes" "$work" > "$work/output.txt"
  ;;
log4j)
  jar=/usr/share/java/log4j-1.2.jar
  "$generate" --jre "$jdk" --out "$work/gen" --archive "$jar" > "$work/generate.log"
  echo "generated $(grep -c '^generated' "$work/generate.log") classes of $(basename "$jar")"
  compile "$work/log4j" "$work/gen" "$work"/gen/*.cpp "$src/log4j/main.cpp"
  "$work/log4j" "$jar" > "$work/output.txt"
  ;;
jdk)
  "$generate" --jre "$jdk" --out "$work/gen" java.util.ArrayList java.util.HashMap java.lang.StringBuilder
  compile "$work/jdk" "$work/gen" "$work"/gen/*.cpp "$src/jdk/main.cpp"
  "$work/jdk" > "$work/output.txt"
  ;;
*)
  echo "unknown example $name" >&2
  exit 2
  ;;
esac

# Expected lines are exact, or patterns (grep -E) for output with times in it.
if [ "$name" = log4j ]; then
  ok=true
  while IFS= read -r pattern; do
    grep -Eq "$pattern" "$work/output.txt" || { echo "missing: $pattern" >&2; ok=false; }
  done < "$src/$name/expected.txt"
  if grep -q 'filtered out' "$work/output.txt"; then echo "a filtered message was logged" >&2; ok=false; fi
  $ok || { cat "$work/output.txt" >&2; exit 1; }
  echo "example $name: output as expected"
elif diff -u "$src/$name/expected.txt" "$work/output.txt"; then
  echo "example $name: output as expected"
else
  echo "example $name: output differs" >&2
  exit 1
fi
