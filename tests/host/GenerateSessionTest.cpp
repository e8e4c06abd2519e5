// Whole sessions of the host program in which the user generates: the fixture project with a
// settings file selecting classes of a JAR built here, this machine's JDK in the registry and
// in the global settings file, and a script that waits for the wizard's first rescan, presses
// Generate and closes the wizard. Two sessions one after the other leave the same files.
#include <sys/stat.h>

#include <cstdlib>
#include <sstream>

#include "GeneratedProject.hpp"
#include "HostSupport.hpp"
#include "JvmRegistryFixtures.hpp"

using hosttest::HostRun;
namespace jvmreg = testsupport::jvmreg;

namespace {

const char* const script =
    "# The wizard opens on the JNI classes page; its first rescan of the class path runs.\n"
    "wait\n"
    "expect text 1001 \"JNI Classes\"\n"
    "# It lists the classes the project's settings file selects.\n"
    "expect rows \"Names\" 4\n"
    "select \"Names\" \"genfix.Callback\"\n"
    "expect enabled \"Generate\"\n"
    "click \"Generate\"\n"
    "wait\n"
    "expect box \"There are problems in generating of JNI wrappers! See NUVIX.LOG\"\n"
    "click \"Close\"\n";

class GenerateSession : public hosttest::Fixture {
protected:
    void SetUp() override {
        hosttest::Fixture::SetUp();
        genruntest::prepareProject(path("App"), GENRUN_JNIPRJ);

        // The installation: its folder with the global settings naming this machine's JDK, and
        // the JDK in the registry without a JRE of its own, so the add-in mirrors it.
        mkdir(path("install").c_str(), 0755);
        std::ofstream(path("install/virizarudari.xml"))
            << "<Project><CurrentJVM Name=\"SUN17\" JREPath=\"" HOST_JAVA_HOME "\" JDKPath=\"" HOST_JAVA_HOME
               "\"/><ExtraJVMs/><AddedPaths/></Project>";
        setenv("ZARIVIR71UDU", path("install").c_str(), 1);
        std::ofstream(path("registry.reg"))
            << "Windows Registry Editor Version 5.00\n\n"
            << jvmreg::key(jvmreg::sunJdk, jvmreg::current("17")) +
                   jvmreg::version(jvmreg::sunJdk, "17", jvmreg::home(HOST_JAVA_HOME));
        std::ofstream(path("script.txt")) << script;
    }

    HostRun session(const std::string& out, const std::string& scriptFile = "script.txt") {
        return host({"--project", path("App/App.vcproj"), "--script", path(scriptFile), "--out", path(out)});
    }
    HostRun sessionWith(const std::string& out, const std::string& text) {
        std::ofstream(path(out + ".txt")) << text;
        return session(out, out + ".txt");
    }

    // The time stamp and file of every file the runs generate.
    std::map<std::string, std::pair<long long, ino_t>> stamps() {
        std::map<std::string, std::pair<long long, ino_t>> out;
        for (const auto& [name, text] : genruntest::snapshot(path("App"))) {
            if (name.find("JNI") == std::string::npos && name.rfind("defproxies", 0) != 0)
                continue;
            struct stat st {};
            stat(path("App/" + name).c_str(), &st);
            out[name] = {st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, st.st_ino};
        }
        return out;
    }

    // Every header that "defproxies.h" includes is in the project folder.
    void expectIncludesExist() {
        std::istringstream lines(read("App/defproxies.h"));
        int generated = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("#include \"", 0) != 0 || line == "#include \"JNIHelpers.h\"")
                continue;
            const std::string header = line.substr(10, line.size() - 11);
            ++generated;
            EXPECT_TRUE(std::ifstream(path("App/" + header)).good()) << header << " is included but not there";
        }
        EXPECT_GT(generated, 0);
    }
};

} // namespace

TEST_F(GenerateSession, GenerateAndCloseTwice) {
    const HostRun first = session("first");
    ASSERT_EQ(first.status, 0) << first.output;
    for (const char* line :
         {"command: NUVIX_DarovUZ7EDO.Connect.NUVIX_DarovUZ7EDO \"Generate JNI Code\" (tooltip \"Executes the command for "
          "NUVIX Tool\", bitmap 202) on the \"Tools\" bar at position 1 as \"Generate JNI Code\"",
          "status: supported, enabled", "exec: handled",
          "box: [NUVIX Error Message] There are problems in generating of JNI wrappers! See NUVIX.LOG -> OK",
          "disconnect: mode 0, command removed", "release: the library may unload",
          "unregister: NUVIX_DarovUZ7EDO.Connect removed", "unload: the library has left the process"})
        EXPECT_TRUE(first.printed(line)) << line << "\n" << first.output;
    EXPECT_TRUE(first.printed("save: " + path("App/App.vcproj") + " saved")) << first.output;
    // The wizard as the user saw it, from its first page on, and as Close found it.
    std::ifstream picture(path("first/step-00-JNI-Classes.png"), std::ios::binary);
    char signature[8] = {};
    picture.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_TRUE(first.printed("capture: " + path("first/step-00-JNI-Classes.png") + " (dialog \"Nuvix JNI Generator\")"))
        << first.output;
    EXPECT_TRUE(first.printed("capture: " + path("first/final-JNI-Classes.png") + " (dialog \"Nuvix JNI Generator\")"))
        << first.output;

    // The project, its files and its settings as the generation run leaves them.
    genruntest::expectGenerated(path("App"));
    const std::map<std::string, std::string> files = genruntest::snapshot(path("App"));

    // The registry keeps the JRE mirror the add-in made, and nothing of its registration.
    const std::string registry = read("registry.reg");
    EXPECT_NE(registry.find("BRIMOX"), std::string::npos) << registry;
    EXPECT_EQ(registry.find("InprocServer32"), std::string::npos) << registry;

    // A second session over what the first left gives the same files.
    const HostRun second = session("second");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(genruntest::snapshot(path("App")), files);
}

// One session: Generate, take the interface off "Implement Interfaces", Generate again. The
// second run's shared declarations name what it wrote, not the implementation it replaced.
// A second session with the settings the first saved then writes the same shared files, and
// Generate with unchanged settings leaves every file, and its time stamp, alone.
TEST_F(GenerateSession, EachRunDeclaresWhatItWrote) {
    const std::string problems = "expect box \"There are problems in generating of JNI wrappers! See NUVIX.LOG\"\n";
    const HostRun first = sessionWith("first", "wait\n"
                                               "click \"Generate\"\n"
                                               "wait\n" + problems +
                                               "select 1000 \"JNI Classes>Implement Interfaces\"\n"
                                               "toggle 1070 \"genfix.Callback\"\n"
                                               "click \"Generate\"\n"
                                               "wait\n" + problems +
                                               "click \"Close\"\n");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_FALSE(std::ifstream(path("App/genfix_CallbackJNIImpl.h")).good());
    EXPECT_TRUE(std::ifstream(path("App/genfix_CallbackJNIProxy.h")).good());
    expectIncludesExist();
    const std::string header = read("App/defproxies.h");
    const std::string source = read("App/defproxies.cpp");
    EXPECT_EQ(header.find("JNIImpl"), std::string::npos) << header;
    const auto before = stamps();

    const HostRun second = sessionWith("second", "wait\nclick \"Generate\"\nwait\n" + problems + "click \"Close\"\n");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(read("App/defproxies.h"), header);
    EXPECT_EQ(read("App/defproxies.cpp"), source);
    EXPECT_EQ(stamps(), before);
}

// A class of the last build whose name holds '_' leaves the project with its files once it is
// no longer selected.
TEST_F(GenerateSession, LastBuiltClassWithUnderscoreLeavesTheProject) {
    const auto rename = [&](const std::string& file, const std::string& from, const std::string& to) {
        std::string text = read(file);
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        std::ofstream(path(file), std::ios::trunc) << text;
    };
    rename("App/App.vcproj", "a_b_CJNIProxy", "sun_nio_cs_UTF_8JNIProxy");
    rename("App/App.jniprj", "<CLASS>a.b.C</CLASS>", "<CLASS>sun.nio.cs.UTF_8</CLASS>");
    for (const char* extension : {".h", ".cpp"})
        ASSERT_EQ(std::rename(path(std::string("App/a_b_CJNIProxy") + extension).c_str(),
                              path(std::string("App/sun_nio_cs_UTF_8JNIProxy") + extension).c_str()),
                  0);

    const HostRun run = session("run");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(std::ifstream(path("App/sun_nio_cs_UTF_8JNIProxy.h")).good());
    const std::string project = read("App/App.vcproj");
    EXPECT_EQ(project.find("sun_nio_cs_UTF_8JNIProxy"), std::string::npos) << project;
    EXPECT_NE(project.find("genfix_GreeterJNIProxy.h"), std::string::npos);
}

TEST_F(GenerateSession, ALineFailingAfterGenerateKeepsTheProjectsEdits) {
    // Generate has replaced the files and the settings; then a line of the script fails. The
    // project must still list what is on disk, as the IDE keeps the add-in's edits.
    std::ofstream(path("script.txt")) << script << "# the wizard is closed: nothing shows this\nexpect text 1001 \"JNI Classes\"\n";
    const HostRun run = session("failed");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("exec: FAILED: "), std::string::npos) << run.output;
    EXPECT_TRUE(run.printed("save: " + path("App/App.vcproj") + " saved with the add-in's changes, made before the failure"))
        << run.output;
    EXPECT_TRUE(run.printed("unload: the library has left the process")) << run.output;
    genruntest::expectGenerated(path("App"));
}
