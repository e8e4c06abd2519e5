#!/usr/bin/env bash
# Sets up the machine, builds everything and runs all tests.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/setup.sh"
build="${BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)"
cd "$build"
# A path with a blank or an apostrophe: the build works there, but many tests' fixtures do not
# yet (README, "Commands"); said before the tests, whose failures would not say why.
case "$here:$build" in
*[\ \']*) echo "test.sh: $here or $build holds a blank or an apostrophe: the build works there, but some" \
              "tests fail there; run them from a folder whose path holds neither" >&2 ;;
esac
ctest --output-on-failure -j"$(nproc)"
