// The answers to --help and to a command line that cannot be used, shared by every program.
#include "cli/command_line.h"

#include "text/shown.h"

#include <cstdio>

namespace cli {

int Program::help() const
{
    std::fputs(usage_, stdout);
    // Success needs both the flush to work and no error flag on stdout, so a usage text lost to a
    // full disk or a closed pipe gives 1, not 0.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

int Program::refuse(const std::string& mistake) const
{
    std::fprintf(stderr, "%s: %s\n", name_, mistake.c_str());
    std::fputs(usage_, stderr);
    // The status is mistakeStatus whatever the writes to stderr did.
    return mistakeStatus;
}

std::string shown(const std::string& argument) { return text::printable(argument); }

// The length test keeps "-" alone out: "-" gives false, "-h" gives true.
bool isOption(const std::string& argument) { return argument.size() > 1 && argument[0] == '-'; }

std::string unknownArgument(const std::string& argument) { return "unknown argument \"" + shown(argument) + "\""; }

std::string givenTwice(const std::string& option, const std::string& first, const std::string& second,
                       const std::string& nameOne)
{
    return option + " is given twice (" + shown(first) + " and " + shown(second) + "): name one " + nameOne;
}

} // namespace cli
