#!/usr/bin/env bash
# Generated code against every reserved name: Java classes whose constants, fields, methods and
# native methods, and an interface whose methods, are named after every name derived from the
# headers (those that are Java identifiers), are generated as proxies, natives and an
# implementation and compiled (-Wall -Wextra -Werror, in -std=c++17 and -std=gnu++17) with a
# "stdafx.h" that includes those headers.
#
# reserved-names-check.sh WORK RESERVED_INC PROBE GENERATOR JAVA_HOME CXX INCLUDE_DIR...
set -euo pipefail
work=$1 reserved=$2 probe=$3 generate=$4 jdk=$5 cxx=$6
shift 6
rm -rf "$work" && mkdir -p "$work/src/rn" "$work/classes"

java_keywords=" abstract assert boolean break byte case catch char class const continue default do double else enum
 extends final finally float for goto if implements import instanceof int interface long native new package private
 protected public return short static strictfp super switch synchronized this throw throws transient try void
 volatile while true false null _ "
names=()
while IFS= read -r line; do
  [[ $line =~ ^\"([A-Za-z_$][A-Za-z0-9_$]*)\",$ ]] || continue
  name=${BASH_REMATCH[1]}
  [[ $java_keywords == *" $name "* ]] && continue
  names+=("$name")
done < "$reserved"
echo "${#names[@]} names"
[ "${#names[@]}" -gt 1000 ] || { echo "too few names in $reserved" >&2; exit 1; }

{
  echo "package rn; public class Constants {"
  for n in "${names[@]}"; do echo "  public static final int $n = 1;"; done
  echo "}"
} > "$work/src/rn/Constants.java"
{
  echo "package rn; public class Fields {"
  for n in "${names[@]}"; do echo "  public long $n;"; done
  echo "}"
} > "$work/src/rn/Fields.java"
{
  echo "package rn; public class Methods {"
  for n in "${names[@]}"; do echo "  public int $n(int a) { return a; }"; done
  echo "}"
} > "$work/src/rn/Methods.java"
{
  echo "package rn; public class Natives {"
  for n in "${names[@]}"; do echo "  public native Object $n(String s);"; done
  echo "}"
} > "$work/src/rn/Natives.java"
{
  echo "package rn; public interface Api {"
  for n in "${names[@]}"; do echo "  double $n(double d);"; done
  echo "}"
} > "$work/src/rn/Api.java"
"$jdk/bin/javac" --release 8 -d "$work/classes" "$work"/src/rn/*.java

"$generate" --jre "$jdk" --out "$work/gen" --classpath "$work/classes" --natives rn.Natives --implement rn.Api \
  rn.Constants rn.Fields rn.Methods > "$work/generate.log"
echo "#include \"$probe\"" > "$work/gen/stdafx.h"

# One translation unit, so that the large headers are read once; the shared declarations last,
# so that their using-directive reaches no other source.
for source in "$work"/gen/*.cpp; do
  [ "$(basename "$source")" = defproxies.cpp ] || echo "#include \"$source\""
done > "$work/all.cpp"
echo "#include \"$work/gen/defproxies.cpp\"" >> "$work/all.cpp"
flags=(-Wall -Wextra -Werror -fsyntax-only -I "$work/gen")
for dir in "$@"; do flags+=(-I "$dir"); done
# In standard C++ and in the GNU dialect, which predefines lowercase macros of its own.
for dialect in -std=c++17 -std=gnu++17; do
  "$cxx" "$dialect" "${flags[@]}" "$work/all.cpp"
done
echo "generated code compiles with members named after every reserved name"
