#!/usr/bin/env bash
# Sets up the machine, builds everything and runs all tests.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/setup.sh"
build="${BUILD_DIR:-$here/build}"
# The asserts are evaluated (no NDEBUG), so that the tests also check the invariants they state.
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUVIX_ASSERTS=ON
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure -j"$(nproc)"
