// Linked into every benchmark of a build that evaluates the asserts (-DNUVIX_ASSERTS=ON, as
// ./test.sh and the sanitizer builds configure). Some asserts walk a whole structure on every call
// (a registry's sections on every write), so such a build's figures are not those of the
// optimised build that the goals and earlier commits' figures were measured in: it says so first.
#include <cstdio>

namespace {
const bool said = [] {
    std::fprintf(stderr, "note: this benchmark's build evaluates the asserts (-DNUVIX_ASSERTS=ON), so its figures "
                         "are not comparable with those of a plain configure; build benchmarks in a folder "
                         "configured without it\n");
    return true;
}();
} // namespace
