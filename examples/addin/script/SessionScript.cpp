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
// The JAR must be a file: the session that plays the script would only fail at its module.
// Exit status 0 (--help: the usage, on standard output), 1 when the script cannot be written
// (the reason on standard error; nothing is written then), 2 for a bad command line.
#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "JdkLayout.hpp"
#include "JvmRegistryKeys.hpp"
#include "files/atomic_write.h"
#include "files/file_kind.h"

namespace {

const char* const usage = "usage: sessionscript [--version NAME] [--out FILE] TEMPLATE JAR JDK_HOME\n"
                          "       sessionscript --version-of JDK_HOME\n"
                          "       sessionscript --help\n";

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

std::string readTemplate(const std::string& path)
{
    checkFile(path);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof())
        throw Failure{path + ": it cannot be read"};
    return text.str();
}

int run(int argc, char** argv)
{
    std::string version, out, versionOfHome;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::cout << usage << std::flush;
            return std::cout ? 0 : 1;
        }
        if ((arg == "--version" || arg == "--out" || arg == "--version-of") && i + 1 < argc)
            (arg == "--version" ? version : arg == "--out" ? out : versionOfHome) = argv[++i];
        else if (arg.rfind("--", 0) == 0) {
            // Only an option that takes a value can lack one.
            const bool known = arg == "--version" || arg == "--out" || arg == "--version-of";
            std::cerr << "sessionscript: " << arg << (known ? ": its value is missing\n" : ": no such option\n")
                      << usage;
            return 2;
        } else
            args.push_back(arg);
    }
    if (!versionOfHome.empty()) {
        if (!args.empty() || !version.empty() || !out.empty()) {
            std::cerr << "sessionscript: --version-of takes nothing else\n" << usage;
            return 2;
        }
        checkJdkHome(versionOfHome);
        std::cout << versionOf(versionOfHome, "") << "\n";
        return 0;
    }
    if (args.size() != 3) {
        std::cerr << "sessionscript: " << (args.size() < 3 ? "too few" : "too many") << " arguments\n" << usage;
        return 2;
    }
    const std::string& templatePath = args[0];
    const std::string& jar = args[1];
    const std::string& home = args[2];
    checkJdkHome(home);
    std::string script = readTemplate(templatePath);
    checkFile(jar);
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
        std::cerr << "sessionscript: " << failure.reason << "\n";
        return 1;
    }
}
