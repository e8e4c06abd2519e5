// Entry of the setup program pathfix. It takes no arguments but --help: an installation runs it
// bare; anything else is a mistake, which is named before anything is written.
#include <cstdio>
#include <string>

#include "Pathfix.hpp"

namespace {

const char* const usage =
    "usage: pathfix\n"
    "       pathfix --help\n"
    "Writes the JRE mirror of each JDK registered in the registry file that NUVIX_REGISTRY names,\n"
    "and says on standard error what keeps a JVM from being found through it.\n";

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const std::string first = argv[1];
        if (first == "--help") {
            std::fputs(usage, stdout);
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
        }
        std::fprintf(stderr, "pathfix: unknown argument \"%s\": it takes none but --help\n", first.c_str());
        std::fputs(usage, stderr);
        return 2;
    }
    return runPathfix();
}
