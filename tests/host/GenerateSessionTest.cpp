// Whole sessions of the host program in which the user generates: the fixture project with a
// settings file selecting classes of a JAR built here, this machine's JDK in the registry and
// in the global settings file, and a script that waits for the wizard's first rescan, presses
// Generate and closes the wizard. Two sessions one after the other leave the same files.
#include <sys/stat.h>

#include <cstdlib>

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

    HostRun session(const std::string& out) {
        return host({"--project", path("App/App.vcproj"), "--script", path("script.txt"), "--out", path(out)});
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
    // The wizard as the user saw it, from its first page on.
    std::ifstream picture(path("first/page-01.png"), std::ios::binary);
    char signature[8] = {};
    picture.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_TRUE(first.printed("capture: " + path("first/page-01.png") + " (dialog \"Nuvix JNI Generator\")"))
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
