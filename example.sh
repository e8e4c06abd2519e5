#!/usr/bin/env bash
# Sets up the machine, builds the generator, the add-in, the host program and the runtime
# library, and runs the bundled examples: first the command-line generator on its example
# (Java classes in, C++ proxies, native methods and an interface implementation generated,
# compiled and run against the real JVM), then the main job, the add-in's whole road in the
# host program on the example project, which ends by printing the program's output.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/setup.sh"
build="${BUILD_DIR:-$here/build}"
# One run at a time in a build folder: a second (another terminal, another CI job) waits for
# the first, whose build and example folders it would otherwise rebuild and empty under it.
# shellcheck source=examples/lock.sh
source "$here/examples/lock.sh"
hold_lock "$build/example.lock" "$build" example.sh
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)" --target examples example_addin
java_home=$(grep '^NUVIX_JAVA_HOME:' "$build/CMakeCache.txt" | cut -d= -f2-)
"$here/examples/run-example.sh" calc "$build" "$java_home"
echo "Generated sources, the program and its output are in $build/examples/run-calc"
"$here/examples/addin/run-addin-example.sh" "$build" "$java_home" "$build/example-addin"
