#!/usr/bin/env bash
# Sets up the machine, builds the generator and the runtime library, and runs the main job on
# the bundled example: its Java classes in, C++ proxies, native methods and an interface
# implementation generated, compiled and run against the real JVM.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/setup.sh"
build="${BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)" --target examples
java_home=$(grep '^NUVIX_JAVA_HOME:' "$build/CMakeCache.txt" | cut -d= -f2-)
"$here/examples/run-example.sh" calc "$build" "$java_home"
echo "Generated sources, the program and its output are in $build/examples/run-calc"
