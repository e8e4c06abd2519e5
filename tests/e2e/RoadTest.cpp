// The add-in's whole road on the example project, run as example.sh runs it: a registry with
// only this machine's JDK, pathfix, the host program working the wizard through the example's
// script, the build of what the saved project lists, and the program against the real JVM.
// Each step's result is checked on disk; then the same session runs again in the same folder
// and leaves the same files, byte for byte.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <regex>
#include <sstream>
#include <vector>

#include "FileText.hpp"
#include "GlobalSettingsFile.hpp"
#include "IdeTestSupport.hpp"
#include "ProjectSettingsFile.hpp"
#include "TempFolders.hpp"

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& file) { return testsupport::readFile(file.string()); }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct Road {
    int status = -1;     // the script's exit status; -1 when it did not exit by itself
    std::string output;  // what it printed, standard output and error together
    bool printed(const std::string& line) const { return contains("\n" + output, "\n" + line + "\n"); }
};

// Runs bash with args, its output kept in log (its standard error in errLog, when one is named).
Road runBash(std::vector<std::string> args, const std::string& log, const std::string& errLog = "") {
    args.insert(args.begin(), "/bin/bash");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (errLog.empty())
        posix_spawn_file_actions_adddup2(&files, 1, 2);
    else
        posix_spawn_file_actions_addopen(&files, 2, errLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Road road;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) road.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&files);
    road.output = readFile(log);
    return road;
}

// Runs the example's script into out on the JDK at home, its output kept beside it.
Road runRoad(const std::string& out, const std::string& home = ROAD_JAVA_HOME) {
    return runBash({ROAD_SCRIPT, ROAD_BUILD_DIR, home, out}, out + ".log");
}

// The code blocks of the README's "A first session with the add-in", each with its step's number
// and its place among the step's blocks, as a user types them.
struct ReadmeBlock {
    int step;
    int index;
    std::string text;
};
std::vector<ReadmeBlock> readmeBlocks() {
    const std::string readme = readFile(ROAD_README);
    const std::size_t start = readme.find("\n## A first session with the add-in\n");
    if (start == std::string::npos) return {};
    const std::size_t end = readme.find("\n## ", start + 1);
    std::istringstream section(readme.substr(start, end == std::string::npos ? std::string::npos : end - start));
    const std::string indent(7, ' ');   // a code block inside a numbered step
    std::vector<ReadmeBlock> blocks;
    std::string block, blanks;
    int step = 0, blockOfStep = 0;
    auto endBlock = [&] {
        if (block.empty()) return;
        blocks.push_back({step, blockOfStep++, block});
        block.clear();
    };
    for (std::string line; std::getline(section, line);) {
        if (line.empty()) {
            if (!block.empty()) blanks += "\n";
            continue;
        }
        if (line.compare(0, indent.size(), indent) == 0) {
            block += blanks + line.substr(indent.size()) + "\n";
            blanks.clear();
            continue;
        }
        endBlock();
        blanks.clear();
        if (std::isdigit(static_cast<unsigned char>(line[0]))) {
            step = std::atoi(line.c_str());
            blockOfStep = 0;
        }
    }
    endBlock();
    return blocks;
}

// The blocks of the steps from `first` to `last`, without the builds of step 1 (the test's own)
// and step 4's blocks after its first (the switch to another JDK and back).
std::string readmeSteps(const std::vector<ReadmeBlock>& blocks, int first, int last) {
    std::string script;
    for (const ReadmeBlock& b : blocks) {
        const bool build = b.step == 1 && b.text.rfind("cmake ", 0) == 0;
        const bool otherJdk = b.step == 4 && b.index > 0;
        if (b.step >= first && b.step <= last && !build && !otherJdk) script += b.text + "\n";
    }
    return script;
}

// The README's first session: every block of its steps but those left out above.
std::string readmeSession() { return readmeSteps(readmeBlocks(), 1, 6); }

// Every file below dir with its content, by its path relative to dir.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) out[fs::relative(entry.path(), dir).string()] = readFile(entry.path());
    return out;
}

const std::set<std::string> kGenerated{
    "com_example_orders_OrderJNIProxy.h",         "com_example_orders_OrderJNIProxy.cpp",
    "com_example_orders_OrderListenerJNIImpl.h",  "com_example_orders_OrderListenerJNIImpl.cpp",
    "com_example_orders_PricingJNIProxy.h",       "com_example_orders_PricingJNIProxy.cpp",
    "com_example_orders_WarehouseJNIProxy.h",     "com_example_orders_WarehouseJNIProxy.cpp",
    "java_util_ArrayListJNIProxy.h",              "java_util_ArrayListJNIProxy.cpp",
    "defproxies.h",                               "defproxies.cpp"};

class RoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::makeTempFolder(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                          "-");
        session = (dir / "session").string();
        useJdk(ROAD_JAVA_HOME, "17", "/jmods/java.base.jmod");
    }
    // The JDK of the road, registered under version, whose java.base the JVM's libraries name
    // as home + library.
    void useJdk(const std::string& home, const std::string& registeredAs, const std::string& library) {
        jdk = fs::canonical(home).string();
        version = registeredAs;
        javaBaseLibrary = jdk + library;
    }
    fs::path in(const std::string& name) const { return fs::path(session) / name; }

    // The script went through every step in order and ended well.
    void checkSteps(const Road& road) {
        ASSERT_EQ(road.status, 0) << road.output;
        std::size_t at = 0;
        for (const char* step : {"== installation: ", "== registry: ", "== pathfix: ", "== project: ", "== wizard: ",
                                 "== generated: ", "== build: ", "== run: ", "the program's output:"}) {
            at = road.output.find(std::string("\n") + step, at);
            ASSERT_NE(at, std::string::npos) << step << "\n" << road.output;
        }
    }

    // The registry: pathfix mirrored the JDK's JRE; the add-in left its registration behind.
    void checkRegistry() {
        const std::string registry = readFile(in("registry.reg"));
        EXPECT_TRUE(contains(registry, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\BRIMOX\\JavaSoft\\Java2 Runtime Environment\\" +
                                           version + "]"))
            << registry;
        EXPECT_TRUE(contains(registry, "\"JavaHome\"=\"" + jdk + "\"")) << registry;
        EXPECT_FALSE(contains(registry, "SOFTWARE\\JavaSoft\\Java Runtime Environment")) << "no JRE was installed";
        EXPECT_FALSE(contains(registry, "InprocServer32")) << registry;
    }

    // The host program's session: each step done, no message box, every page captured.
    void checkHost(const Road& road) {
        const std::string project = in("Orders/Orders.vcproj").string();
        for (const std::string& line :
             {std::string("project: ") + project + " (Visual C++ project Orders)",
              std::string("command: NUVIX_DarovUZ7EDO.Connect.NUVIX_DarovUZ7EDO \"Generate JNI Code\" (tooltip "
                          "\"Executes the command for NUVIX Tool\", bitmap 202) on the \"Tools\" bar at position 1 as "
                          "\"Generate JNI Code\""),
              std::string("status: supported, enabled"), std::string("exec: handled"), "save: " + project + " saved",
              std::string("disconnect: mode 0, command removed"), std::string("release: the library may unload"),
              std::string("unregister: NUVIX_DarovUZ7EDO.Connect removed"),
              std::string("unload: the library has left the process")})
            EXPECT_TRUE(road.printed(line)) << line << "\n" << road.output;
        EXPECT_FALSE(contains(road.output, "\nbox: ")) << road.output;

        const std::regex capture("capture: (.*\\.png) \\(dialog \"([^\"]*)\"\\)");
        std::map<std::string, int> dialogs;
        std::set<std::string> captured;
        for (std::sregex_iterator m(road.output.begin(), road.output.end(), capture), end; m != end; ++m) {
            const std::string png = readFile((*m)[1].str());
            EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << (*m)[1];
            ++dialogs[(*m)[2].str()];
            captured.insert(fs::path((*m)[1].str()).filename().string());
        }
        // The wizard's eight pages, and the dialog in which classes are added.
        EXPECT_GE(dialogs["Nuvix JNI Generator"], 8) << road.output;
        EXPECT_GE(dialogs["Add Java Classes"], 1) << road.output;
        std::set<std::string> left;
        for (const auto& entry : fs::directory_iterator(in("pages"))) left.insert(entry.path().filename().string());
        EXPECT_EQ(left, captured);
    }

    // The saved project lists the generated files beside its own, all on disk; the build
    // compiled every source it lists.
    void checkProject(const Road& road) {
        ide::Workspace saved;
        ide::Ptr<ide::Project> project = saved.openProject(in("Orders/Orders.vcproj").string());
        std::set<std::string> expected{"Orders.cpp", "stdafx.cpp", "stdafx.h"};
        expected.insert(kGenerated.begin(), kGenerated.end());
        EXPECT_EQ(idetest::fileNames(project->ProjectItems()), expected);
        for (const std::string& file : expected) {
            EXPECT_TRUE(fs::is_regular_file(in("Orders/" + file))) << file;
            if (fs::path(file).extension() == ".cpp") {
                EXPECT_TRUE(road.printed("compiled " + file)) << file;
            }
        }
        EXPECT_TRUE(fs::is_regular_file(in("Orders/Debug/Orders")));
        EXPECT_FALSE(fs::exists(in("Orders/NUVIX.LOG"))) << readFile(in("Orders/NUVIX.LOG"));
    }

    // Each choice made in the wizard shows in the generated code.
    void checkChoices() {
        const std::string order = readFile(in("Orders/com_example_orders_OrderJNIProxy.h"));
        EXPECT_FALSE(contains(order, "dump")) << "the excluded member";
        EXPECT_TRUE(contains(order, "jint get_quantity();")) << "the substituted name";
        EXPECT_FALSE(contains(order, "get_qty"));
        const std::string pricing = readFile(in("Orders/com_example_orders_PricingJNIProxy.cpp"));
        EXPECT_TRUE(contains(pricing, "JNIEXPORT jint JNICALL Java_com_example_orders_Pricing_discountPercent("));
        EXPECT_TRUE(contains(pricing, "JNIEXPORT jobject JNICALL Java_com_example_orders_Pricing_label("));
        EXPECT_FALSE(fs::exists(in("Orders/com_example_orders_OrderListenerJNIProxy.h"))) << "implemented, not proxied";
    }

    // The settings files hold what the user chose.
    void checkSettings() {
        ProjectSettings settings;
        ProjectSettingsFile file(in("Orders/Orders.vcproj").string());
        ASSERT_EQ(file.load(settings), SettingsReadResult::Complete) << file.problem();
        EXPECT_EQ(settings.moduleMap, (ModuleMap{{ROAD_JAR, MODULE_ARCHIVE}}));
        std::set<std::string> names;
        for (const auto& entry : settings.selectedClasses) names.insert(entry.first);
        EXPECT_EQ(names, (std::set<std::string>{"com.example.orders.Order", "com.example.orders.OrderListener",
                                                "com.example.orders.Pricing", "com.example.orders.Warehouse",
                                                "java.util.ArrayList"}));
        EXPECT_EQ(settings.selectedClasses["com.example.orders.Order"].excludedMembers,
                  MemberKeySet{"dump()Ljava/lang/String;"});
        EXPECT_TRUE(settings.selectedClasses["com.example.orders.Pricing"].bIsMethodsIml);
        EXPECT_TRUE(settings.selectedClasses["com.example.orders.OrderListener"].bIsInterfaceIml);
        EXPECT_EQ(settings.selectedClasses["java.util.ArrayList"].strClassPath, "") << "a class of the JVM";
        EXPECT_EQ(settings.nameSubstitutions, (NameSubstitutionMap{{"qty", "quantity"}}));
        EXPECT_EQ(settings.lastBuildInterfaces, ClassNameSet{"com.example.orders.OrderListener"});

        GlobalSettings globals;
        GlobalSettingsFile globalFile(in("install").string());
        ASSERT_TRUE(globalFile.load(globals)) << globalFile.problem();
        EXPECT_EQ(globals.currentJvm.name, "SUN" + version);
        EXPECT_EQ(globals.currentJvm.jreHome, jdk);
        EXPECT_EQ(globals.currentJvm.jdkHome, jdk);
        EXPECT_EQ(globals.currentJvm.jreLibraries.count(javaBaseLibrary), 1u);
    }

    // The program called Java and was called back, with the JVM's checks on and quiet.
    void checkProgram() {
        EXPECT_EQ(readFile(in("output.txt")), readFile(ROAD_EXAMPLE_DIR "/expected.txt"));
        const std::string errors = readFile(in("program.err"));
        EXPECT_FALSE(contains(errors, "in native method")) << errors;
    }

    // The repository's folder as the README's session sees it (the examples, and the build's
    // example tools), with the commands to type in first-session.sh.
    fs::path readmeTree(const std::string& commands) const {
        const fs::path tree = dir / "tree";
        fs::create_directories(tree / "build");
        fs::create_symlink(fs::path(ROAD_EXAMPLE_DIR).parent_path(), tree / "examples");
        fs::create_symlink(fs::path(ROAD_BUILD_DIR) / "examples", tree / "build/examples");
        std::ofstream(tree / "first-session.sh") << commands;
        return tree;
    }

    fs::path dir;
    std::string session;
    std::string jdk;
    std::string version;
    std::string javaBaseLibrary;
};

} // namespace

TEST_F(RoadTest, FromAJdkOnlyRegistryToTheProgramRunningTwiceAlike) {
    const Road first = runRoad(session);
    checkSteps(first);
    if (HasFatalFailure()) return;
    checkRegistry();
    checkHost(first);
    checkProject(first);
    checkChoices();
    checkSettings();
    checkProgram();

    // The same session again, in the same folder, from the start: the same files, the pictures
    // and the host's log among them, as the host lets the work of each action settle before it
    // takes a picture, however late the machine runs that work. The program's standard error is left out: the
    // Java machine writes its own messages there, and under load they vary (a note on its signal
    // handlers); it was checked above for JNI faults.
    const std::map<std::string, std::string> before = snapshot(session);
    fs::rename(session, dir / "first");
    fs::rename(session + ".log", (dir / "first.log").string());
    // The second on a machine that runs the wizard's workers late: each held back a while.
    setenv("NUVIX_UI_WORKER_DELAY_MS", "200", 1);
    const Road second = runRoad(session);
    unsetenv("NUVIX_UI_WORKER_DELAY_MS");
    checkSteps(second);
    const std::map<std::string, std::string> after = snapshot(session);
    std::set<std::string> names;
    for (const auto* files : {&before, &after})
        for (const auto& [name, content] : *files)
            if (name != "program.err") names.insert(name);
    for (const std::string& name : names) {
        auto a = before.find(name), b = after.find(name);
        if (a == before.end() || b == after.end())
            ADD_FAILURE() << name << " is missing from one run";
        else if (name == "host.log")
            EXPECT_EQ(a->second, b->second) << name << " differs";
        else
            EXPECT_TRUE(a->second == b->second) << name << " differs";
    }
}

// The road on JDKs whose platform classes are only in their runtime image, each registered under
// the version its release file names: the script the example fills for it picks the JVM the
// wizard lists (SUN25 for a JDK 25) and java.base where Add Java Classes offers it
// (<home>/lib/modules/java.base), and the program, built against that JDK, prints the same.
TEST_F(RoadTest, OnJdksWithoutJmodsUnderTheirOwnVersion) {
    struct Case {
        const char* home;
        const char* version;
    } const cases[] = {{ROAD_IMAGE_HOME, "17"}, {ROAD_JDK25_HOME, "25"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.home);
        if (!fs::is_regular_file(fs::path(c.home) / "lib/modules")) {
            std::cout << "skipped: no JDK without jmods at " << c.home << "\n";
            continue;
        }
        useJdk(c.home, c.version, "/lib/modules");
        session = (dir / (std::string("session-") + c.version)).string();
        const Road road = runRoad(session, c.home);
        checkSteps(road);
        if (HasFatalFailure()) return;
        checkRegistry();
        checkHost(road);
        checkProject(road);
        checkChoices();
        checkSettings();
        checkProgram();
    }
}

// The switch to another JDK after a first session on the build's, as the README takes it: the
// other JDK registered beside the build's and made current, pathfix again, and the script that
// sessionscript writes for it played in the same installation and project, whose settings still
// name the build's JVM, which the wizard no longer lists. A jlink image of the build's JDK
// stands for the other JDK, registered under a name of its own.
TEST_F(RoadTest, ASecondSessionOnAnotherJdkInTheSameInstallation) {
    const Road first = runRoad(session);
    checkSteps(first);
    if (HasFatalFailure()) return;
    const std::string image = fs::canonical(ROAD_IMAGE_HOME).string();
    const char* const second = R"(set -e
. "$1/examples/addin/tools.sh"
cd "$2"
cat > registry.reg <<REG
Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\SOFTWARE\JavaSoft\Java Development Kit]
"CurrentVersion"="image"

[HKEY_LOCAL_MACHINE\SOFTWARE\JavaSoft\Java Development Kit\\$jdk_version]
"JavaHome"="$jdk"

[HKEY_LOCAL_MACHINE\SOFTWARE\JavaSoft\Java Development Kit\image]
"JavaHome"="$3"
REG
NUVIX_REGISTRY=registry.reg "$pathfix"
"$sessionscript" --version image "$template" "$jar" "$3" > second.script
ZARIVIR71UDU="$PWD/install" "$host" --addin "$addin" --project Orders/Orders.vcproj --registry registry.reg \
  --script second.script
)";
    const Road road = runBash({"-c", second, "second", ROAD_BUILD_DIR, session, image}, session + ".second.log");
    ASSERT_EQ(road.status, 0) << road.output;
    EXPECT_TRUE(road.printed("exec: handled")) << road.output;
    EXPECT_FALSE(contains(road.output, "FAILED")) << road.output;

    GlobalSettings globals;
    GlobalSettingsFile globalFile(in("install").string());
    ASSERT_TRUE(globalFile.load(globals)) << globalFile.problem();
    EXPECT_EQ(globals.currentJvm.name, "SUNimage");
    EXPECT_EQ(globals.currentJvm.jdkHome, image);
    EXPECT_EQ(globals.currentJvm.jreLibraries.count(image + "/lib/modules"), 1u);
}

// The README's first session typed twice in one tree, as a user runs it again: the second run
// starts from a fresh copy of the project, so the script's toggles choose again what the first
// chose, and each run's program, built from that run's code, prints what it should. The tree is
// the repository's folder as the session sees it: the examples, and the build's example tools.
TEST_F(RoadTest, TheReadmesFirstSessionTypedTwiceInOneTree) {
    const std::string commands = readmeSession();
    ASSERT_NE(commands.find(". build/examples/addin/tools.sh"), std::string::npos) << commands;
    ASSERT_NE(commands.find("\"$host\" --addin"), std::string::npos) << commands;
    ASSERT_NE(commands.find("./Orders \"$jar\""), std::string::npos) << commands;
    const fs::path tree = readmeTree(commands);
    const std::string expected = readFile(ROAD_EXAMPLE_DIR "/expected.txt");
    for (const char* run : {"first", "second"}) {
        SCOPED_TRACE(run);
        const std::string log = (dir / (std::string(run) + ".log")).string();
        const Road road = runBash({"-c", "cd \"$1\" && exec bash ./first-session.sh", "readme", tree.string()}, log,
                                  log + ".err");
        const std::string errors = readFile(log + ".err");
        EXPECT_EQ(road.status, 0) << road.output << errors;
        EXPECT_TRUE(road.printed("exec: handled")) << road.output;
        // The program's output ends what the session printed.
        ASSERT_GE(road.output.size(), expected.size()) << road.output << errors;
        EXPECT_EQ(road.output.substr(road.output.size() - expected.size()), expected) << road.output << errors;
        EXPECT_TRUE(fs::is_regular_file(tree / "build/first/Orders/com_example_orders_OrderListenerJNIImpl.h"))
            << "the interface chosen for implementation\n" << road.output;
        EXPECT_FALSE(contains(errors, "error:")) << errors;
    }
}

// The README's session on JDK 25 and back, typed in one shell as the README has it: the first
// session; step 4's block for JDK 25, then steps 5 and 6; step 4's way back, then steps 5 and 6
// again. Each program prints what it should, each session on the JVM the registry makes current.
// A picture left in the pictures' folder before the last session is gone after it: the folder
// holds that session's pictures only.
TEST_F(RoadTest, TheReadmesStepsFiveAndSixAfterJdk25AndBack) {
    const std::vector<ReadmeBlock> blocks = readmeBlocks();
    std::string toJdk25, back;
    for (const ReadmeBlock& b : blocks)
        if (b.step == 4 && b.index == 1)
            toJdk25 = b.text;
        else if (b.step == 4 && b.index == 2)
            back = b.text;
    ASSERT_NE(toJdk25.find("\"$sessionscript\""), std::string::npos) << toJdk25;
    ASSERT_NE(back.find("\"CurrentVersion\"=\"$jdk_version\""), std::string::npos) << back;
    std::smatch named;
    ASSERT_TRUE(std::regex_search(toJdk25, named, std::regex("\"JavaHome\"=\"(/[^\"]+)\""))) << toJdk25;
    const std::string jdk25 = named[1].str();
    if (!fs::is_regular_file(fs::path(jdk25) / "lib/modules"))
        GTEST_SKIP() << "no JDK 25 at " << jdk25 << ", the home the README's block names";

    const std::string fiveAndSix = readmeSteps(blocks, 5, 6);
    ASSERT_NE(fiveAndSix.find("\"$host\" --addin"), std::string::npos) << fiveAndSix;
    ASSERT_NE(fiveAndSix.find("./Orders \"$jar\""), std::string::npos) << fiveAndSix;
    const std::string currentJvm = "grep -o 'CurrentJVM Name=\"[^\"]*\"' build/first/install/virizarudari.xml\n";
    const fs::path tree = readmeTree(readmeSession() + "echo '== JDK 25'\n" + toJdk25 + fiveAndSix + currentJvm +
                                     "echo '== back'\n" + back + "touch build/first/pages/step-99.png\n" + fiveAndSix +
                                     currentJvm);
    const std::string log = (dir / "session.log").string();
    const Road road = runBash({"-c", "cd \"$1\" && exec bash ./first-session.sh", "readme", tree.string()}, log,
                              log + ".err");
    const std::string errors = readFile(log + ".err");
    EXPECT_EQ(road.status, 0) << road.output << errors;
    EXPECT_FALSE(contains(errors, "error:")) << errors;
    EXPECT_FALSE(contains(road.output, "FAILED")) << road.output;

    // The three parts, each ending with its program's output and the JVM the wizard had current.
    const std::size_t onJdk25 = road.output.find("\n== JDK 25\n"), backAgain = road.output.find("\n== back\n");
    ASSERT_NE(onJdk25, std::string::npos) << road.output << errors;
    ASSERT_NE(backAgain, std::string::npos) << road.output << errors;
    const std::string parts[] = {road.output.substr(0, onJdk25 + 1),
                                 road.output.substr(onJdk25 + 1, backAgain - onJdk25),
                                 road.output.substr(backAgain + 1)};
    const std::string expected = readFile(ROAD_EXAMPLE_DIR "/expected.txt");
    EXPECT_TRUE(contains(parts[0], "exec: handled\n")) << parts[0];
    EXPECT_EQ(parts[0].substr(parts[0].size() - std::min(parts[0].size(), expected.size())), expected) << parts[0];
    const std::string jvms[] = {"SUN25", "SUN" + version};
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(jvms[i - 1]);
        const std::string& part = parts[i];
        EXPECT_TRUE(contains(part, "exec: handled\n")) << part;
        const std::string end = expected + "CurrentJVM Name=\"" + jvms[i - 1] + "\"\n";
        EXPECT_EQ(part.substr(part.size() - std::min(part.size(), end.size())), end) << part << errors;
    }

    // Only the last session's pictures are left.
    const std::regex capture("capture: (.*\\.png) \\(dialog");
    std::set<std::string> captured, left;
    for (std::sregex_iterator m(parts[2].begin(), parts[2].end(), capture), stop; m != stop; ++m)
        captured.insert(fs::path((*m)[1].str()).filename().string());
    for (const auto& entry : fs::directory_iterator(tree / "build/first/pages"))
        left.insert(entry.path().filename().string());
    EXPECT_FALSE(captured.empty()) << parts[2];
    EXPECT_EQ(left, captured);
}
