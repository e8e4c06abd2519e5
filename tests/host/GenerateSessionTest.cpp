// Whole sessions of the host program in which the user generates: the fixture project with a
// settings file selecting classes of a JAR built here, this machine's JDK in the registry and
// in the global settings file, and a script that waits for the wizard's first rescan, presses
// Generate and closes the wizard. Two sessions one after the other leave the same files.
#include <sys/stat.h>

#include <dirent.h>

#include <cstdlib>
#include <map>
#include <set>

#include "HostSupport.hpp"
#include "JvmRegistryFixtures.hpp"
#include "ProjectAutomation.hpp"
#include "ProjectSettingsFile.hpp"

using hosttest::HostRun;
namespace jvmreg = testsupport::jvmreg;

namespace {

const std::set<std::string> kGenerated{
    "genfix_CallbackJNIImpl.h",  "genfix_CallbackJNIImpl.cpp", "genfix_GreeterJNIProxy.h", "genfix_GreeterJNIProxy.cpp",
    "genfix_NativeJNIProxy.h",   "genfix_NativeJNIProxy.cpp",  "defproxies.h",             "defproxies.cpp"};

const char* const script =
    "# The wizard opens on the JNI classes page; its first rescan of the class path runs.\n"
    "wait\n"
    "expect text 1001 \"JNI Classes\"\n"
    "expect enabled \"Generate\"\n"
    "click \"Generate\"\n"
    "wait\n"
    "expect box \"There are problems in generating of JNI wrappers! See NUVIX.LOG\"\n"
    "click \"Close\"\n";

class GenerateSession : public hosttest::Fixture {
protected:
    void SetUp() override {
        hosttest::Fixture::SetUp();
        const std::string copy = "cp '" GENRUN_JNIPRJ "' '" + path("App/App.jniprj") + "'";
        ASSERT_EQ(std::system(copy.c_str()), 0);
        // What the previous run left on disk; one of its files is read-only.
        for (const char* f : {"a_b_CJNIProxy.h", "a_b_CJNIProxy.cpp", "p_ListenerJNIImpl.h", "p_ListenerJNIImpl.cpp",
                              "defproxies.h", "defproxies.cpp", "p_KeepJNIProxy.h"})
            touch(std::string("App/") + f);
        std::ofstream(path("App/NUVIX.LOG")) << "MISSING BYTECODE: from.the.last.Run\n";
        chmod(path("App/p_ListenerJNIImpl.cpp").c_str(), 0444);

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

    // Every file of the project folder with its content.
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> out;
        DIR* d = opendir(path("App").c_str());
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                out[e->d_name] = read(std::string("App/") + e->d_name);
        closedir(d);
        return out;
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

    // On disk: the new files, none of the previous run's, the user's own untouched.
    std::map<std::string, std::string> files = snapshot();
    for (const std::string& f : kGenerated)
        EXPECT_EQ(files.count(f), 1u) << f;
    for (const char* gone : {"a_b_CJNIProxy.h", "a_b_CJNIProxy.cpp", "p_ListenerJNIImpl.h", "p_ListenerJNIImpl.cpp"})
        EXPECT_EQ(files.count(gone), 0u) << gone;
    EXPECT_EQ(files.count("p_KeepJNIProxy.h"), 1u);
    EXPECT_EQ(files["NUVIX.LOG"], "MISSING BYTECODE: genfix.Gone\n");
    // The saved settings reached the generator: an excluded member and a substituted name.
    EXPECT_EQ(files["genfix_GreeterJNIProxy.h"].find("twice"), std::string::npos);
    EXPECT_NE(files["genfix_GreeterJNIProxy.h"].find("welcome("), std::string::npos);

    // The saved project lists the generated files and is set up in every configuration.
    ide::Workspace saved;
    ide::Ptr<ide::Project> project = saved.openProject(path("App/App.vcproj"));
    std::set<std::string> expected{"App.cpp", "stdafx.cpp", "stdafx.h", "ReadMe.txt", "p_KeepJNIProxy.h"};
    expected.insert(kGenerated.begin(), kGenerated.end());
    EXPECT_EQ(idetest::fileNames(project->ProjectItems()), expected);
    ide::Ptr<ide::VCConfigurations> configurations = engine(project)->Configurations();
    ASSERT_EQ(configurations->Count(), 3);
    for (long c = 1; c <= 3; ++c) {
        ide::Ptr<ide::VCTools> tools = configurations->Item(c)->Tools();
        auto compiler = com::dynamicCast<ide::VCCLCompilerTool>(tools->Item("VCCLCompilerTool"));
        EXPECT_EQ(compiler->AdditionalIncludeDirectories().rfind(configuredIncludeDirectories(""), 0), 0u);
        EXPECT_EQ(compiler->CompileAs(), ide::compileAsCPlusPlus);
    }

    // The settings file names every selected class in its last-build list.
    ProjectSettings settings;
    EXPECT_EQ(ProjectSettingsFile(path("App/App.vcproj")).load(settings), SettingsReadResult::Complete);
    EXPECT_EQ(settings.lastBuildClasses, (ClassNameSet{"genfix.Gone", "genfix.Greeter", "genfix.Native"}));
    EXPECT_EQ(settings.lastBuildInterfaces, ClassNameSet{"genfix.Callback"});

    // The registry keeps the JRE mirror the add-in made, and nothing of its registration.
    const std::string registry = read("registry.reg");
    EXPECT_NE(registry.find("BRIMOX"), std::string::npos) << registry;
    EXPECT_EQ(registry.find("InprocServer32"), std::string::npos) << registry;

    // A second session over what the first left gives the same files.
    const HostRun second = session("second");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(snapshot(), files);
}
