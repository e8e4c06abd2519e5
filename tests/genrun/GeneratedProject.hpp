// The fixture project of a whole Generate, before and after: its folder as a previous run
// left it, and what one Generate must leave there (files, log, project, settings). Shared by
// the headless Generate and the host program's sessions.
#pragma once
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "FileText.hpp"
#include "IdeTestSupport.hpp"
#include "ProjectAutomation.hpp"
#include "ProjectSettingsFile.hpp"
#include "Shell.hpp"

namespace genruntest {

// The files one Generate over the fixture project writes.
inline const std::set<std::string> kGenerated{
    "genfix_CallbackJNIImpl.h",  "genfix_CallbackJNIImpl.cpp", "genfix_GreeterJNIProxy.h", "genfix_GreeterJNIProxy.cpp",
    "genfix_NativeJNIProxy.h",   "genfix_NativeJNIProxy.cpp",  "defproxies.h",             "defproxies.cpp"};

// Every file of a folder with its content.
inline std::map<std::string, std::string> snapshot(const std::string& folder) {
    return testsupport::folderFiles(folder);
}

// The project folder app with the settings file selecting the fixture classes, and what the
// previous run left: its files (one read-only), the user's own file and its log.
inline void prepareProject(const std::string& app, const std::string& settingsFile) {
    ASSERT_EQ(std::system(("cp " + shellQuoted(settingsFile) + " " + shellQuoted(app + "/App.jniprj")).c_str()), 0);
    for (const char* f : {"a_b_CJNIProxy.h", "a_b_CJNIProxy.cpp", "p_ListenerJNIImpl.h", "p_ListenerJNIImpl.cpp",
                          "defproxies.h", "defproxies.cpp", "p_KeepJNIProxy.h"})
        std::ofstream(app + "/" + f) << "// " << f << "\n";
    std::ofstream(app + "/NUVIX.LOG") << "MISSING BYTECODE: from.the.last.Run\n";
    chmod((app + "/p_ListenerJNIImpl.cpp").c_str(), 0444);
}

// What one Generate leaves in the project folder app: the new files and none of the previous
// run's, the log, the saved project listing the files and set up in every configuration, and
// the saved settings with every selected class in its last-build list.
inline void expectGenerated(const std::string& app) {
    std::map<std::string, std::string> files = snapshot(app);
    for (const std::string& f : kGenerated)
        EXPECT_EQ(files.count(f), 1u) << f;
    for (const char* gone : {"a_b_CJNIProxy.h", "a_b_CJNIProxy.cpp", "p_ListenerJNIImpl.h", "p_ListenerJNIImpl.cpp"})
        EXPECT_EQ(files.count(gone), 0u) << gone;
    EXPECT_EQ(files.count("p_KeepJNIProxy.h"), 1u);
    EXPECT_EQ(files["NUVIX.LOG"], "MISSING BYTECODE: genfix.Gone\n");
    // The settings reached the generator: an excluded member and a substituted name.
    EXPECT_EQ(files["genfix_GreeterJNIProxy.h"].find("twice"), std::string::npos);
    EXPECT_NE(files["genfix_GreeterJNIProxy.h"].find("welcome("), std::string::npos);

    ide::Workspace saved;
    ide::Ptr<ide::Project> project = saved.openProject(app + "/App.vcproj");
    std::set<std::string> expected{"App.cpp", "stdafx.cpp", "stdafx.h", "ReadMe.txt", "p_KeepJNIProxy.h"};
    expected.insert(kGenerated.begin(), kGenerated.end());
    EXPECT_EQ(idetest::fileNames(project->ProjectItems()), expected);
    ide::Ptr<ide::VCConfigurations> configurations = com::dynamicCast<ide::VCProject>(project->Object())->Configurations();
    ASSERT_EQ(configurations->Count(), 3);
    for (long c = 1; c <= 3; ++c) {
        ide::Ptr<ide::VCTools> tools = configurations->Item(c)->Tools();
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

    ProjectSettings settings;
    EXPECT_EQ(ProjectSettingsFile(app + "/App.vcproj").load(settings), SettingsReadResult::Complete);
    EXPECT_EQ(settings.lastBuildClasses, (ClassNameSet{"genfix.Gone", "genfix.Greeter", "genfix.Native"}));
    EXPECT_EQ(settings.lastBuildInterfaces, ClassNameSet{"genfix.Callback"});
    EXPECT_EQ(settings.selectedClasses.size(), 4u);
    EXPECT_EQ(settings.selectedClasses["genfix.Greeter"].excludedMembers, MemberKeySet{"twice(I)I"});
}

} // namespace genruntest
