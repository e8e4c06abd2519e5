#!/usr/bin/env bash
# The add-in's whole road on the example project, as a user takes it on a machine where only
# the JDK is installed: the registry names this machine's JDK and nothing else; pathfix
# mirrors its JRE; the host program (the IDE's stand-in) loads and registers the add-in and
# runs its command on the project Orders.vcproj, where a script of user input works the
# wizard (picks the JVM, adds the example's JAR, selects classes, marks natives and an
# interface, excludes a member, substitutes a name, presses Generate and Close); then the files
# the saved project lists are built with g++ as its settings say and the program runs against
# the real JVM. Each step is printed; everything is left in OUT_DIR.
#
# run-addin-example.sh BUILD_DIR JAVA_HOME OUT_DIR
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: run-addin-example.sh BUILD_DIR JAVA_HOME OUT_DIR" >&2; exit 2; }
out=$3
src=$(cd "$(dirname "$0")" && pwd)
# Two runs into one folder at once would empty and refill it under each other.
# shellcheck source=../lock.sh
source "$src/../lock.sh"
hold_lock "${out%/}.lock" "$out" run-addin-example.sh
build=$(cd "$1" && pwd)
step() { printf '\n== %s\n' "$*"; }
fail() { echo "FAILED: $*" >&2; exit 1; }
# host, addin, pathfix, sessionscript, proxyrt, runtime_include and jar: where the build put them.
# shellcheck source=/dev/null
source "$build/examples/addin/tools.sh"
# The JDK of this run, which need not be the build's.
jdk=$(cd "$2" && pwd -P)
# It is registered under the version its release file names; the wizard lists it as SUN<version>.
version=$("$sessionscript" --version-of "$jdk") || fail "the JDK $jdk cannot be registered"

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
project="$out/Orders"

step "installation: $out/install (the runtime library's headers and library; the add-in's global settings)"
mkdir -p "$out/install/include" "$out/install/lib"
cp "$runtime_include"/* "$out/install/include/"
cp "$proxyrt" "$out/install/lib/"
export ZARIVIR71UDU="$out/install"

step "registry: $out/registry.reg, in which only this machine's JDK is registered"
cat > "$out/registry.reg" <<REG
Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Development Kit]
"CurrentVersion"="$version"

[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Development Kit\\$version]
"JavaHome"="$jdk"
REG
grep '^\[' "$out/registry.reg"
export NUVIX_REGISTRY="$out/registry.reg"

step "pathfix: the JRE mirror of the JDK"
"$pathfix" || fail "pathfix answered $?"
grep '^\[' "$out/registry.reg"

step "project: $project/Orders.vcproj"
mkdir -p "$project"
cp "$src/Orders.vcproj" "$src/Orders.cpp" "$src/stdafx.h" "$src/stdafx.cpp" "$project/"
ls "$project"

step "wizard: the host program runs the add-in's command; the user's input is $out/session.script"
"$sessionscript" --version "$version" --out "$out/session.script" "$src/session.script" "$jar" "$jdk" \
  || fail "no session script for the JDK $jdk"
status=0
"$host" --addin "$addin" --project "$project/Orders.vcproj" --registry "$out/registry.reg" \
  --script "$out/session.script" --out "$out/pages" > "$out/host.log" 2>&1 || status=$?
cat "$out/host.log"
[ "$status" -eq 0 ] || fail "the host program answered $status"

step "generated: the files the project lists now, the settings and the log"
# The project's files: RelativePath attributes, ".\" in front, "\" between folders.
mapfile -t listed < <(grep -o 'RelativePath="[^"]*"' "$project/Orders.vcproj" | sed -e 's/^RelativePath="//' \
  -e 's/"$//' -e 's/^\.\\//' -e 's/\\/\//g')
for f in "${listed[@]}"; do
  [ -f "$project/$f" ] || fail "the project lists $f, which is not there"
  echo "$f"
done
for f in "$project/Orders.jniprj" "$project/NUVIX.LOG" "$out/install/virizarudari.xml"; do
  if [ -f "$f" ]; then echo "$f ($(wc -c < "$f") bytes)"; else echo "$f (none)"; fi
done
ls "$out/pages"

step "build: g++ compiles the sources the project lists, with its include and library folders"
# A folder of the project's settings: quotes gone, the variables expanded, "\" as "/", and the
# JNI headers of this platform where the project names Windows' own.
folder() {
  local f=${1//\"/}
  f=${f//\$(ZARIVIR71UDU)/$ZARIVIR71UDU}
  f=${f//\$(JAVA_HOME)/$jdk}
  f=${f//\\//}
  f=${f%/}
  case "$f" in */include/win32) f=${f%/win32}/linux ;; esac
  case "$f" in /*) ;; *) f="$project/$f" ;; esac
  printf '%s\n' "$f"
}
# The first value of attribute $1 in the project file (the Debug configuration's tools).
setting() {
  grep -o "$1=\"[^\"]*\"" "$project/Orders.vcproj" | head -1 | sed -e "s/^$1=\"//" -e 's/"$//' \
    -e 's/&quot;/"/g' -e 's/&apos;/'"'"'/g' -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&amp;/\&/g'
}
cxxflags=(-std=c++17 -Wall -Werror -O1)
IFS=',;' read -r -a includes <<< "$(setting AdditionalIncludeDirectories)"
for d in "${includes[@]}"; do cxxflags+=(-I "$(folder "$d")"); done
IFS=',;' read -r -a libraries <<< "$(setting AdditionalLibraryDirectories)"
ldflags=()
for d in "${libraries[@]}"; do ldflags+=(-L "$(folder "$d")" -Wl,-rpath,"$(folder "$d")"); done
printf '%s ' g++ "${cxxflags[@]}"
echo
sources=()
for f in "${listed[@]}"; do
  case "$f" in *.cpp) sources+=("$f") ;; esac
done
mkdir -p "$project/Debug"
printf '%s\0' "${sources[@]}" | (cd "$project" && xargs -0 -P "$(nproc)" -I{} \
  sh -c 'g++ "$@" -c "$0" -o "Debug/$(basename "$0" .cpp).o" && echo "compiled $0"' {} "${cxxflags[@]}") \
  || fail "a source of the project does not compile"
g++ "$project"/Debug/*.o "${ldflags[@]}" -lproxyrt -o "$project/Debug/Orders" || fail "the program does not link"
echo "linked $project/Debug/Orders"

step "run: the program against the real JVM (the registry names it), with the example's JAR as its class path"
echo "everything of this run is in $out: the project folder Orders (its sources, the generated ones,"
echo "the edited project, the settings file Orders.jniprj, the log NUVIX.LOG when the run logged"
echo "problems, and Debug with the objects and the program), the installation folder install with the"
echo "global settings file, registry.reg, session.script, host.log, pages/*.png, the program's"
echo "output.txt and program.err, and output.diff against the expected output"
status=0
"$project/Debug/Orders" "$jar" > "$out/output.txt" 2> "$out/program.err" || status=$?
if [ "$status" -ne 0 ]; then
  cat "$out/output.txt" "$out/program.err"
  fail "the program answered $status"
fi
if ! diff -u "$src/expected.txt" "$out/output.txt" > "$out/output.diff"; then
  cat "$out/output.diff"
  fail "the program's output differs from $src/expected.txt"
fi
echo "the program's output:"
cat "$out/output.txt"
