// Writes the example's session script for one JDK: the template's @JAR@ becomes the example's
// JAR, @JVM@ the JVM's name as the Installed JVMs page lists a JDK registered under its own
// version (SUN17, SUN25), and @JAVA_BASE@ java.base as Add Java Classes offers it
// (<home>/jmods/java.base.jmod, or <home>/lib/modules/java.base where the JDK has no jmods).
//
//   sessionscript [--version NAME] [--out FILE] TEMPLATE JAR JDK_HOME
//   sessionscript --version-of JDK_HOME
//   sessionscript --help
//
// The JDK home is taken as written: the wizard names java.base below the JavaHome that the
// registry holds, so the script must name it below the same text. The version is the one the
// JDK's release file names, unless --version gives the name the JDK is registered under.
// The JAR must be a file that reads as an archive, and the template text that holds a
// placeholder: the session that plays the script would only fail at its module, or on the
// script itself.
// Exit status 0 (--help: the usage, on standard output), 1 when the script cannot be written
// (the reason on standard error; nothing is written then), 2 for a bad command line.
#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ArchiveReader.hpp"
#include "JdkLayout.hpp"
#include "JvmRegistryKeys.hpp"
#include "cli/command_line.h"
#include "files/atomic_write.h"
#include "files/file_kind.h"

namespace {

const cli::Program program{"sessionscript", "usage: sessionscript [--version NAME] [--out FILE] TEMPLATE JAR JDK_HOME\n"
                                            "       sessionscript --version-of JDK_HOME\n"
                                            "       sessionscript --help\n"};

struct Failure {
    std::string reason;
};

// A path as the input driver reads a quoted text: a quote or a backslash follows a backslash.
// A line end cannot be written on the script's one line.
std::string quotedText(const std::string& path)
{
    if (path.find_first_of("\n\r") != std::string::npos)
        throw Failure{path + ": a path with a line end cannot be written in the script"};
    std::string out;
    for (char c : path) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

void replaceAll(std::string& text, const std::string& word, const std::string& by)
{
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + by.size()))
        text.replace(at, word.size(), by);
}

void checkJdkHome(const std::string& home)
{
    struct stat st;
    if (::stat(home.c_str(), &st) != 0)
        throw Failure{home + ": no such JDK home"};
    if (!S_ISDIR(st.st_mode))
        throw Failure{home + ": not a folder, as a JDK home is"};
}

// The name the JDK is registered under, from its release file unless given.
std::string versionOf(const std::string& home, const std::string& given)
{
    if (!given.empty())
        return given;
    const std::string version = nuvix::jdk::releaseVersion(home);
    if (version.empty()) {
        // What is there: no release file (the older layout may keep it in its JRE), something
        // else at its name, or a file that names no version.
        std::string file = home + "/release";
        struct stat st;
        if (::stat(file.c_str(), &st) != 0) {
            file = nuvix::jdk::jreHome(home) + "/release";
            if (::stat(file.c_str(), &st) != 0)
                throw Failure{home + " has no release file to name its version: give the version the JDK is "
                                     "registered under with --version NAME"};
        }
        if (!S_ISREG(st.st_mode))
            throw Failure{file + ": " + nuvix::files::notRegularFile(st.st_mode) +
                          ": give the version the JDK is registered under with --version NAME"};
    }
    if (version.empty())
        throw Failure{home + "/release names no version (JAVA_VERSION): give the version the JDK is registered "
                             "under with --version NAME"};
    return version;
}

// java.base as Add Java Classes offers it for this home, after checking that it is there.
std::string javaBaseOf(const std::string& home)
{
    const std::string problem = nuvix::jdk::platformFileProblem(home);
    if (!problem.empty())
        throw Failure{problem};
    const std::string javaBase = nuvix::jdk::javaBaseArchive(home);
    if (javaBase.empty())
        throw Failure{home + " holds no java.base: neither jmods/java.base.jmod, nor a runtime image lib/modules, "
                             "nor lib/rt.jar"};
    std::string image, module;
    struct stat st;
    if (!nuvix::jdk::splitImagePath(javaBase, image, module) && ::stat(javaBase.c_str(), &st) != 0)
        throw Failure{javaBase + ": no such file (a JDK with jmods keeps java.base there)"};
    return javaBase;
}

// The file is there and a regular one (a FIFO is not opened).
void checkFile(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        throw Failure{path + ": no such file"};
    if (!S_ISREG(st.st_mode))
        throw Failure{path + ": " + nuvix::files::notRegularFile(st.st_mode)};
}

// The template's text. A file that holds a NUL byte (the JAR given first, say) or none of the
// placeholders is no template: written out as the script it would only fail the session.
std::string readTemplate(const std::string& path)
{
    checkFile(path);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof())
        throw Failure{path + ": it cannot be read"};
    const std::string script = text.str();
    if (script.find('\0') != std::string::npos)
        throw Failure{path + ": not a session script template: it holds a NUL byte (TEMPLATE comes first, then JAR)"};
    if (script.find("@JAR@") == std::string::npos && script.find("@JVM@") == std::string::npos &&
        script.find("@JAVA_BASE@") == std::string::npos)
        throw Failure{path + ": not a session script template: it holds none of @JAR@, @JVM@ and @JAVA_BASE@"};
    return script;
}

// The JAR is a file that the wizard can read as an archive, as its module will be.
void checkJar(const std::string& jar)
{
    checkFile(jar);
    std::vector<std::string> names;
    std::string error;
    // An archive damaged part way still gives the wizard its readable entries.
    if (!archive::listEntries(jar, names, error) && names.empty())
        throw Failure{jar + ": not a JAR: " + error};
}

int run(int argc, char** argv)
{
    std::string version, out, versionOfHome;
    std::map<std::string, std::string> given; // the options read, with their values
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help")
            return program.help();
        if (arg == "--version" || arg == "--out" || arg == "--version-of") {
            // Only an option that takes a value can lack one.
            if (i + 1 >= argc)
                return program.refuse(arg + ": its value is missing");
            const std::string value = argv[++i];
            if (const auto [earlier, first] = given.emplace(arg, value); !first)
                return program.refuse(cli::givenTwice(arg, earlier->second, value,
                                                      arg == "--out" ? "file" : arg == "--version" ? "version" : "home"));
            (arg == "--version" ? version : arg == "--out" ? out : versionOfHome) = value;
        } else if (cli::isOption(arg))
            return program.refuse(cli::unknownArgument(arg));
        else
            args.push_back(arg);
    }
    if (given.count("--version-of")) {
        if (!args.empty() || given.size() > 1)
            return program.refuse("--version-of takes nothing else");
        checkJdkHome(versionOfHome);
        std::cout << versionOf(versionOfHome, "") << "\n";
        return 0;
    }
    if (args.size() != 3)
        return program.refuse(args.size() < 3 ? "too few arguments" : "too many arguments");
    const std::string& templatePath = args[0];
    const std::string& jar = args[1];
    const std::string& home = args[2];
    checkJdkHome(home);
    std::string script = readTemplate(templatePath);
    checkJar(jar);
    replaceAll(script, "@JAR@", quotedText(jar));
    replaceAll(script, "@JVM@", quotedText(std::string(sunJvmKeys.namePrefix) + versionOf(home, version)));
    replaceAll(script, "@JAVA_BASE@", quotedText(javaBaseOf(home)));
    if (out.empty()) {
        std::cout << script;
        std::cout.flush();
        if (!std::cout)
            throw Failure{"standard output: it cannot be written"};
        return 0;
    }
    nuvix::files::WriteError error;
    if (!nuvix::files::writeFile(out, script, error))
        throw Failure{error.text()};
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const Failure& failure) {
        std::cerr << program.name() << ": " << failure.reason << "\n";
        return 1;
    }
}
