// A whole Generate without a window, from a project folder with its project file and settings
// file to the files on disk, the log, the box, the saved project and the saved settings; and
// a second Generate that leaves everything as the first made it.
#include "IdeTestSupport.hpp"

#include <dirent.h>

#include <map>
#include <set>

#include "HeadlessSession.hpp"
#include "ProjectAutomation.hpp"
#include "ProjectSettingsFile.hpp"

using ide::Ptr;

namespace {

class EndToEnd : public idetest::Fixture {
protected:
    void SetUp() override {
        idetest::Fixture::SetUp();
        const std::string copy = "cp '" GENRUN_JNIPRJ "' '" + path("App/App.jniprj") + "'";
        ASSERT_EQ(std::system(copy.c_str()), 0);
        // What the previous run left on disk; one of its files is read-only.
        for (const char* f : {"a_b_CJNIProxy.h", "a_b_CJNIProxy.cpp", "p_ListenerJNIImpl.h", "p_ListenerJNIImpl.cpp",
                              "defproxies.h", "defproxies.cpp", "p_KeepJNIProxy.h"})
            touch(std::string("App/") + f);
        std::ofstream(path("App/NUVIX.LOG")) << "MISSING BYTECODE: from.the.last.Run\n";
        chmod(path("App/p_ListenerJNIImpl.cpp").c_str(), 0444);
    }

    genruntest::SessionResult generate() {
        return genruntest::generateProject(path("App/App.vcproj"), GENRUN_JAVA_HOME);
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

const std::set<std::string> kGenerated{
    "genfix_CallbackJNIImpl.h",  "genfix_CallbackJNIImpl.cpp", "genfix_GreeterJNIProxy.h", "genfix_GreeterJNIProxy.cpp",
    "genfix_NativeJNIProxy.h",   "genfix_NativeJNIProxy.cpp",  "defproxies.h",             "defproxies.cpp"};

} // namespace

TEST_F(EndToEnd, GenerateTwice) {
    const genruntest::SessionResult first = generate();
    ASSERT_TRUE(first.visualCpp);

    // On disk: the new files, none of the previous run's, the user's own untouched.
    std::map<std::string, std::string> files = snapshot();
    for (const std::string& f : kGenerated)
        EXPECT_EQ(files.count(f), 1u) << f;
    for (const char* gone : {"a_b_CJNIProxy.h", "a_b_CJNIProxy.cpp", "p_ListenerJNIImpl.h", "p_ListenerJNIImpl.cpp"})
        EXPECT_EQ(files.count(gone), 0u) << gone;
    EXPECT_EQ(files.count("p_KeepJNIProxy.h"), 1u);
    EXPECT_EQ(files["NUVIX.LOG"], "MISSING BYTECODE: genfix.Gone\n");
    // The settings reached the generator: an excluded member and a substituted name.
    EXPECT_EQ(files["genfix_GreeterJNIProxy.h"].find("twice"), std::string::npos);
    EXPECT_NE(files["genfix_GreeterJNIProxy.h"].find("welcome("), std::string::npos);

    ASSERT_EQ(first.boxes.size(), 1u);
    EXPECT_EQ(first.boxes[0].text, "There are problems in generating of JNI wrappers! See NUVIX.LOG");
    EXPECT_EQ(first.boxes[0].caption, "NUVIX Error Message");

    // The saved project lists the generated files and is set up in every configuration.
    ide::Workspace saved;
    Ptr<ide::Project> project = saved.openProject(path("App/App.vcproj"));
    std::set<std::string> expected{"App.cpp", "stdafx.cpp", "stdafx.h", "ReadMe.txt", "p_KeepJNIProxy.h"};
    expected.insert(kGenerated.begin(), kGenerated.end());
    EXPECT_EQ(idetest::fileNames(project->ProjectItems()), expected);
    Ptr<ide::VCConfigurations> configurations = engine(project)->Configurations();
    ASSERT_EQ(configurations->Count(), 3);
    for (long c = 1; c <= 3; ++c) {
        Ptr<ide::VCTools> tools = configurations->Item(c)->Tools();
        auto compiler = com::dynamicCast<ide::VCCLCompilerTool>(tools->Item("VCCLCompilerTool"));
        EXPECT_EQ(configuredIncludeDirectories(compiler->AdditionalIncludeDirectories()),
                  compiler->AdditionalIncludeDirectories());
        EXPECT_EQ(compiler->AdditionalIncludeDirectories().rfind(configuredIncludeDirectories(""), 0), 0u);
        EXPECT_EQ(compiler->CompileAs(), ide::compileAsCPlusPlus);
        EXPECT_TRUE(compiler->ExceptionHandling());
        EXPECT_FALSE(compiler->TreatWChar_tAsBuiltInType());
        if (auto linker = com::dynamicCast<ide::VCLinkerTool>(tools->Item("VCLinkerTool")))
            EXPECT_EQ(linker->AdditionalLibraryDirectories(),
                      configuredLibraryDirectories(linker->AdditionalLibraryDirectories()));
        else
            EXPECT_EQ(configurations->Item(c)->ConfigurationType(), 4);
    }

    // The saved settings name every selected class in its last-build list.
    ProjectSettings settings;
    EXPECT_EQ(ProjectSettingsFile(path("App/App.vcproj")).load(settings), SettingsReadResult::Complete);
    EXPECT_EQ(settings.lastBuildClasses, (ClassNameSet{"genfix.Gone", "genfix.Greeter", "genfix.Native"}));
    EXPECT_EQ(settings.lastBuildInterfaces, ClassNameSet{"genfix.Callback"});
    EXPECT_EQ(settings.selectedClasses.size(), 4u);
    EXPECT_EQ(settings.selectedClasses["genfix.Greeter"].excludedMembers, MemberKeySet{"twice(I)I"});

    // A second Generate gives the same files, project and settings.
    const genruntest::SessionResult second = generate();
    EXPECT_EQ(second.events, first.events);
    EXPECT_EQ(second.boxes.size(), 1u);
    EXPECT_EQ(snapshot(), files);
}

TEST_F(EndToEnd, AProjectOfAnotherKindIsNotGeneratedFor) {
    const genruntest::SessionResult result = genruntest::generateProject(path("CSharp/Lib.csproj"), GENRUN_JAVA_HOME);
    EXPECT_FALSE(result.visualCpp);
    EXPECT_TRUE(result.events.empty());
}
