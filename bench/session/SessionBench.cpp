// session_bench [classes] [--keep]: what a user's session in the host program costs against the
// command line for the same generation. The session is the wizard's road on a project of its
// own: the registry's JDK made the current JVM, Select Classes' Add, java.base's archive chosen
// in Add Java Classes (its list filled and fitted), the first 1,000 (or the number given) of its
// public top-level classes selected, OK, Generate, Close; the command line is nuvix_generate
// --jre that JDK over the same classes. Each runs as a whole process, once timed and once under
// callgrind for its instructions (valgrind must be installed). Prints both and their ratio,
// with the goal of at most 2.3 for the session's instructions against the command line's. With
// --keep the sessions' folders (project, script, log) are left for a closer look.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PublicClasses.hpp"
#include "WholeProcess.hpp"

namespace fs = std::filesystem;

namespace {

constexpr double goal = 2.3;

// The instructions of a whole process (its threads together) under callgrind; negative when it
// could not run.
double instructionsOf(const std::vector<std::string>& command, const std::string& folder, int worstStatus) {
    const std::string out = folder + "/callgrind.out";
    std::vector<std::string> run{"/usr/bin/env", "valgrind", "--tool=callgrind", "--callgrind-out-file=" + out};
    run.insert(run.end(), command.begin(), command.end());
    if (bench::runProcess(run, "/dev/null", worstStatus).wall < 0) return -1;
    std::ifstream in(out);
    double total = -1;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("summary: ", 0) == 0) total = std::atof(line.c_str() + 9);
    fs::remove(out);
    return total;
}

struct Session {
    std::string folder;
    std::vector<std::string> command;
};

// A fresh project, installation, registry and script for one session.
Session prepareSession(const std::string& root, const std::string& name, const std::vector<std::string>& classes) {
    const std::string jdk = fs::canonical(SESSION_JAVA_HOME).string();
    Session s;
    s.folder = root + "/" + name;
    fs::remove_all(s.folder);
    fs::create_directories(s.folder + "/install/include");
    fs::create_directories(s.folder + "/install/lib");
    fs::create_directories(s.folder + "/project");
    for (const char* file : {"Orders.vcproj", "Orders.cpp", "stdafx.h", "stdafx.cpp"})
        fs::copy_file(std::string(SESSION_PROJECT) + "/" + file, s.folder + "/project/" + file);
    std::ofstream(s.folder + "/registry.reg") << "Windows Registry Editor Version 5.00\n\n"
                                                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Development Kit]\n"
                                                 "\"CurrentVersion\"=\"17\"\n\n"
                                                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Development Kit\\17]\n"
                                                 "\"JavaHome\"=\""
                                              << jdk << "\"\n";
    std::ofstream script(s.folder + "/session.script");
    script << "wait\n"
              "select 1000 \"Installed JVMs\"\n"
              "select 1003 \"SUN17\"\n"
              "toggle 1003 \"SUN17\"\n"
              "wait\n"
              "select 1000 \"JNI Classes>Select Classes\"\n"
              "click 1004\n"
              "select 1030 \""
           << jdk << "/jmods/java.base.jmod\"\nselect 1029";
    for (const std::string& c : classes) script << " \"" << c << "\"";
    script << "\nenter\n"
              "wait\n"
              "select 1000 \"JNI Classes\"\n"
              "click \"Generate\"\n"
              "wait\n"
              "click \"Close\"\n";
    // The installation folder the add-in keeps its settings in, as a user's IDE has it.
    setenv("ZARIVIR71UDU", (s.folder + "/install").c_str(), 1);
    s.command = {HOST_PROGRAM, "--addin", WRAPGEN_LIBRARY,
                 "--project", s.folder + "/project/Orders.vcproj", "--registry", s.folder + "/registry.reg",
                 "--script", s.folder + "/session.script"};
    return s;
}

std::vector<std::string> commandLine(const std::string& out, const std::vector<std::string>& classes) {
    fs::remove_all(out);
    fs::create_directories(out);
    std::vector<std::string> command{GENERATE, "--out", out, "--jre", SESSION_JAVA_HOME};
    command.insert(command.end(), classes.begin(), classes.end());
    return command;
}

} // namespace

int main(int argc, char** argv) {
    const int wanted = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const bool keep = argc > 2 && std::string(argv[2]) == "--keep";
    std::vector<std::string> classes;
    for (const std::string& c : publicClasses(std::string(SESSION_JAVA_HOME) + "/jmods/java.base.jmod", {"java/"}, true))
        if (c.find('$') == std::string::npos) classes.push_back(c);
    std::sort(classes.begin(), classes.end());
    if (static_cast<int>(classes.size()) > wanted) classes.resize(static_cast<std::size_t>(wanted));
    const std::string root = bench::makeFolder(fs::temp_directory_path().string(), "session-bench-");
    if (root.empty()) return 1;

    // The session answers 1 when a class could not be generated whole, as the command line
    // does; both count.
    Session timed = prepareSession(root, "timed", classes);
    const bench::ProcessRun sessionRun = bench::runProcess(timed.command, root + "/timed.log", 1);
    const bench::ProcessRun cliRun = bench::runProcess(commandLine(root + "/cli-timed", classes), "/dev/null", 1);
    Session counted = prepareSession(root, "counted", classes);
    const double session = instructionsOf(counted.command, root, 1);
    const double cli = instructionsOf(commandLine(root + "/cli-counted", classes), root, 1);
    int rc = 0;
    if (sessionRun.wall < 0 || cliRun.wall < 0) {
        std::fprintf(stderr, "a run failed; the session's log: %s/timed.log\n", root.c_str());
        rc = 1;
    }
    std::printf("%zu classes of java.base\n", classes.size());
    std::printf("session in the host program: %8.2f s, %8.1f M instructions\n", sessionRun.wall, session / 1e6);
    std::printf("command line:                %8.2f s, %8.1f M instructions\n", cliRun.wall, cli / 1e6);
    if (session > 0 && cli > 0)
        std::printf("session against the command line: time %.2f, instructions %.2f (goal at most %.1f: %s)\n",
                    sessionRun.wall / cliRun.wall, session / cli, goal, session / cli <= goal ? "met" : "NOT MET");
    if (rc == 0 && !keep) fs::remove_all(root);
    else std::printf("the sessions are in %s\n", root.c_str());
    return rc;
}
