// How the programs answer --help and refuse a command line they cannot use, alike: the usage on
// standard output for --help; for a mistake, the program's name and the mistake, then the usage,
// on standard error, with exit status 2 and nothing done. The words of each mistake are the
// program's own; those that every program meets are made here.
#pragma once
#include <stdexcept>
#include <string>

namespace cli {

// The exit status of a command line that cannot be used.
inline constexpr int mistakeStatus = 2;

// A command line that cannot be used, said as the program names the mistake
// ("--out needs a value"); thrown by a program's reading of its arguments.
class Mistake : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A program as its command line is answered: its name (which begins every line it says on
// standard error) and its usage (whole lines).
class Program {
public:
    constexpr Program(const char* name, const char* usage) : name_(name), usage_(usage) {}

    const char* name() const { return name_; }
    const char* usage() const { return usage_; }

    // --help: the usage on standard output. 0, or 1 when it cannot be written.
    int help() const;
    // "<name>: <mistake>" and the usage on standard error; mistakeStatus.
    int refuse(const std::string& mistake) const;

private:
    const char* name_;
    const char* usage_;
};

// An argument as a mistake shows it: on one line, with control characters escaped.
std::string shown(const std::string& argument);

// True for an argument written as an option: "-" and more ("-h", "--what"). "-" alone is no
// option (by custom it names standard input, so a program takes it as a plain argument).
bool isOption(const std::string& argument);

// `unknown argument "-h"`
std::string unknownArgument(const std::string& argument);

// A single-valued option given again: which value was meant cannot be told.
// "--out is given twice (o and o2): name one folder"
std::string givenTwice(const std::string& option, const std::string& first, const std::string& second,
                       const std::string& nameOne);

} // namespace cli
