// Entry of the setup program pathfix. It takes no arguments but --help: an installation runs it
// bare; anything else is a mistake, which is named before anything is written.
#include <string>

#include "Pathfix.hpp"
#include "cli/command_line.h"

namespace {

const cli::Program program{"pathfix",
                           "usage: pathfix\n"
                           "       pathfix --help\n"
                           "Writes the JRE mirror of each JDK registered in the registry file that NUVIX_REGISTRY "
                           "names,\nand says on standard error what keeps a JVM from being found through it.\n"};

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const std::string first = argv[1];
        if (first == "--help")
            return program.help();
        return program.refuse(cli::unknownArgument(first) + ": it takes none but --help");
    }
    return runPathfix();
}
