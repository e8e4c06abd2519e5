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
# The unit tests of the registry file and of the XML layer once more under AddressSanitizer and
# UndefinedBehaviorSanitizer (the asserts evaluated there too), in a folder of their own: they
# parse and splice text, where an unchecked length or a null pointer given to a C function goes
# unseen in an optimised build. The whole suite under the sanitizers is in README.md.
units="$build/asan-units"
cmake -S "$here" -B "$units" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUVIX_ASAN=ON
cmake --build "$units" -j"$(nproc)" --target win32_tests xml_tests test_locale
cd "$units"
ctest --output-on-failure -j"$(nproc)" -R '^(win32|xml)\.'
