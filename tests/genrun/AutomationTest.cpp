// The wizard's Visual C++ project automation over real project files: the project's kind and
// path, the unmanaged check, taking generated items out of nested virtual folders, and the
// set-up of every configuration, idempotent.
#include "IdeTestSupport.hpp"

#include "ProjectAutomation.hpp"
#include "Shell.hpp"

using ide::Ptr;
using idetest::tree;

namespace {

// The three include folders, each quoted and joined by commas, as every configured include list
// starts in the cases below; the user's own folders follow them.
const std::string kIncludes = "\"$(ZARIVIR71UDU)\\include\",\"$(JAVA_HOME)\\include\",\"$(JAVA_HOME)\\include\\win32\"";
// The one quoted library folder, which every configured library list ends with, after the user's
// own folders.
const std::string kLibrary = "\"$(ZARIVIR71UDU)\\lib\\\"";

class Automation : public idetest::Fixture {
protected:
    // Walks from the project's engine to the configuration at the given index, counted from 1 as
    // the tests below count, and returns that configuration's tools.
    Ptr<ide::VCTools> tools(const Ptr<ide::Project>& project, long configuration) {
        return engine(project)->Configurations()->Item(configuration)->Tools();
    }
    Ptr<ide::VCCLCompilerTool> compiler(const Ptr<ide::Project>& project, long configuration) {
        return com::dynamicCast<ide::VCCLCompilerTool>(tools(project, configuration)->Item("VCCLCompilerTool"));
    }
    // The cast gives a null pointer when the configuration has no linker tool, as the static
    // library's third configuration shows in ConfiguresEveryConfigurationOnceForAll.
    Ptr<ide::VCLinkerTool> linker(const Ptr<ide::Project>& project, long configuration) {
        return com::dynamicCast<ide::VCLinkerTool>(tools(project, configuration)->Item("VCLinkerTool"));
    }
};

// An IDE whose every call fails.
class BrokenDte : public ide::DTE {
public:
    // Each override throws com::Error with E_FAIL, so every path ProjectAutomation takes into the
    // IDE fails; NoProjectOrAFailingIdeGivesNoKind expects that to end as an empty kind and false.
    std::vector<Ptr<ide::Project>> ActiveSolutionProjects() override { throw com::Error(com::E_FAIL, "broken"); }
    Ptr<ide::Solution> Solution() override { throw com::Error(com::E_FAIL, "broken"); }
    Ptr<ide::Commands> Commands() override { throw com::Error(com::E_FAIL, "broken"); }
    Ptr<ide::CommandBars> CommandBars() override { throw com::Error(com::E_FAIL, "broken"); }
};

} // namespace

// Both ";" and "," split entries, empty entries drop, and an entry equal to one of the three
// folders, quoted or not, drops. Others follow quoted and in order; "inc;$(JAVA_HOME)\include"
// gives kIncludes plus ",\"inc\"". A ";" inside quotes still splits, duplicates like the two
// "half" stay, and a lone quote stays as written.
TEST(FolderLists, IncludeFolders) {
    const struct {
        const char* current;
        std::string expected;
    } cases[] = {
        {"", kIncludes},
        {";,", kIncludes},
        {"$(ZARIVIR71UDU)\\include;\"$(JAVA_HOME)\\include\",$(JAVA_HOME)\\include\\win32", kIncludes},
        {"\"$(ZARIVIR71UDU)\\include\",\"$(JAVA_HOME)\\include\",\"$(JAVA_HOME)\\include\\win32\"", kIncludes},
        {"inc;$(JAVA_HOME)\\include", kIncludes + ",\"inc\""},
        {"\"inc\";;other,\"half;half\"", kIncludes + ",\"inc\",\"other\",\"half\",\"half\""},
        {"\"$(JAVA_HOME)\\include\\linux\"", kIncludes + ",\"$(JAVA_HOME)\\include\\linux\""},
        {"\"", kIncludes + ",\""},
    };
    for (const auto& c : cases) {
        // The result fed back in must come out unchanged, so a second configuration of the same
        // project changes nothing.
        const std::string once = configuredIncludeDirectories(c.current);
        EXPECT_EQ(once, c.expected) << c.current;
        EXPECT_EQ(configuredIncludeDirectories(once), once) << c.current;  // idempotent
    }
}

// Here the user's entries keep their own form and go first, joined by commas, and the quoted
// library folder goes last, moved there from anywhere: "a;\"...\";b" becomes "a,b," plus kLibrary.
// The plain unquoted form is kept as a separate folder.
TEST(FolderLists, LibraryFolder) {
    const struct {
        const char* current;
        std::string expected;
    } cases[] = {
        {"", kLibrary},
        {";", kLibrary},
        {"C:\\libs", "C:\\libs," + kLibrary},
        {"$(ZARIVIR71UDU)\\lib\\", "$(ZARIVIR71UDU)\\lib\\," + kLibrary},  // the plain form is another folder
        {"a;\"$(ZARIVIR71UDU)\\lib\\\";b", "a,b," + kLibrary},
        {"\"$(ZARIVIR71UDU)\\lib\\\"", kLibrary},
    };
    for (const auto& c : cases) {
        const std::string once = configuredLibraryDirectories(c.current);
        EXPECT_EQ(once, c.expected) << c.current;
        EXPECT_EQ(configuredLibraryDirectories(once), once) << c.current;
    }
}

// Only the last extension of the last path component is cut: "a.b" as a folder stays whole,
// "App.old.vcproj" loses only ".vcproj", a backslash also ends a folder, and a name with no
// extension, or an empty one, comes back as it is.
TEST(ProjectPath, CutsOnlyTheFileNamesExtension) {
    const struct {
        const char* file;
        const char* path;
    } cases[] = {
        {"/work/App/App.vcproj", "/work/App/App"},
        {"/work/a.b/App.vcproj", "/work/a.b/App"},
        {"/work/a.b/App", "/work/a.b/App"},
        {"/work/App/App.old.vcproj", "/work/App/App.old"},
        {"App", "App"},
        {"C:\\a.b\\App", "C:\\a.b\\App"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(projectPathOf(c.file), c.path) << c.file;
}

// The kind and the unmanaged check together: Managed.vcproj fails in Debug but passes in Release,
// so the check depends on the active configuration, and a .csproj is never Visual C++.
TEST_F(Automation, KindAndUnmanagedCheck) {
    const struct {
        const char* project;
        const char* configuration;
        bool visualCpp;
    } cases[] = {
        {"App/App.vcproj", "Debug", true},
        {"App/App.vcproj", "Lib", true},
        {"Managed/Managed.vcproj", "Debug", false},
        {"Managed/Managed.vcproj", "Release", true},
        {"CSharp/Lib.csproj", "Debug", false},
    };
    for (const auto& c : cases) {
        ide::Workspace ws;
        ws.openProject(path(c.project));
        ws.setActiveConfiguration(c.configuration);
        ProjectAutomation automation(ws.dte());
        EXPECT_EQ(automation.IsVCProject(), c.visualCpp) << c.project << " " << c.configuration;
        // The active project is found even where the check answers false.
        EXPECT_TRUE(automation.activeProject()) << c.project;
    }
    // A configuration of another name is an IDE error that reaches the caller.
    ide::Workspace profile;
    profile.openProject(path("App/App.vcproj"));
    profile.setActiveConfiguration("Profile");
    // Unlike the failing IDE of the next test, which gives an empty kind and false, this error is
    // not caught.
    EXPECT_THROW(ProjectAutomation(profile.dte()).IsVCProject(), com::Error);
}

// Three ways to have no project: a null IDE, a workspace with nothing opened, and an IDE whose
// every call throws; each gives an empty kind and false, and the null IDE also an empty path.
TEST_F(Automation, NoProjectOrAFailingIdeGivesNoKind) {
    ProjectAutomation none(nullptr);
    EXPECT_EQ(none.GetActiveProjectKind(), "");
    EXPECT_FALSE(none.IsVCProject());
    EXPECT_EQ(none.GetProjectPath(), "");

    ProjectAutomation empty(workspace.dte());
    EXPECT_EQ(empty.GetActiveProjectKind(), "");
    EXPECT_FALSE(empty.IsVCProject());

    ProjectAutomation broken(Ptr<ide::DTE>(new BrokenDte));
    EXPECT_EQ(broken.GetActiveProjectKind(), "");
    EXPECT_FALSE(broken.IsVCProject());
}

TEST_F(Automation, ProjectPathOfTheActiveProject) {
    // Copies the project into a folder whose name holds a dot, so the path cut runs through the
    // automation with a dotted folder; the shell must return 0.
    ASSERT_EQ(std::system(("mkdir " + shellQuoted(path("a.b")) + " && cp " + shellQuoted(path("App/App.vcproj")) + " " +
                           shellQuoted(path("a.b") + "/"))
                              .c_str()),
              0);
    workspace.openProject(path("a.b/App.vcproj"));
    ProjectAutomation automation(workspace.dte());
    EXPECT_EQ(automation.GetProjectPath(), "");  // the active project is found by the kind check
    // Working out the kind is what records the active project and its path.
    automation.GetActiveProjectKind();
    EXPECT_EQ(automation.GetProjectPath(), path("a.b/App"));
    workspace.clearActiveProjects();
    EXPECT_EQ(automation.GetProjectPath(), path("a.b/App"));  // worked out once
}

// The "JNIProxy" pass keeps the interface's two JNIImpl files and p_KeepJNIProxy.h, whose class is
// in neither set. The "JNIImpl" pass then removes p_ListenerJNIImpl.h from JNIHelpers/JavaProxies,
// two virtual folders down, and p_ListenerJNIImpl.cpp from the top level.
TEST_F(Automation, RemovesGeneratedItemsAtAnyDepth) {
    Ptr<ide::Project> project = open("App/App.vcproj");
    ProjectAutomation automation(workspace.dte());
    // The sets hold dotted Java names, while the item names join the parts with underscores, as
    // "p.Listener" becomes "p_Listener".
    const ClassNameSet classes{"a.b.C"}, interfaces{"p.Listener"};
    automation.RemoveGeneratedItems(project->ProjectItems(), "JNIProxy", classes, interfaces);
    EXPECT_EQ(tree(project->ProjectItems()),
              "Source Files[App.cpp stdafx.cpp] "
              "Header Files[stdafx.h JNIHelpers[JavaProxies[p_ListenerJNIImpl.h p_KeepJNIProxy.h]]] "
              "p_ListenerJNIImpl.cpp ReadMe.txt");
    automation.RemoveGeneratedItems(project->ProjectItems(), "JNIImpl", classes, interfaces);
    EXPECT_EQ(tree(project->ProjectItems()),
              "Source Files[App.cpp stdafx.cpp] Header Files[stdafx.h JNIHelpers[JavaProxies[p_KeepJNIProxy.h]]] "
              "ReadMe.txt");
    // Nothing is deleted from disk and nothing else changes: a second pass finds nothing.
    automation.RemoveGeneratedItems(project->ProjectItems(), "JNIProxy", classes, interfaces);
    EXPECT_EQ(tree(project->ProjectItems()),
              "Source Files[App.cpp stdafx.cpp] Header Files[stdafx.h JNIHelpers[JavaProxies[p_KeepJNIProxy.h]]] "
              "ReadMe.txt");
}

// The search looks at one level only: JNIHelpers sits inside Header Files, the second top-level
// item, so the top level gives null. Without a name the search finds JNIHelpers; with one it finds
// the folder of that name.
TEST_F(Automation, FindsTheVirtualFolderOfOneLevel) {
    Ptr<ide::Project> project = open("App/App.vcproj");
    EXPECT_FALSE(ProjectAutomation::FindProjectFilter(project->ProjectItems()));
    Ptr<ide::ProjectItems> headers = project->ProjectItems()->Item(2)->ProjectItems();
    Ptr<ide::ProjectItem> helpers = ProjectAutomation::FindProjectFilter(headers);
    ASSERT_TRUE(helpers);
    EXPECT_EQ(helpers->Name(), "JNIHelpers");
    EXPECT_EQ(ProjectAutomation::FindProjectFilter(helpers->ProjectItems(), "JavaProxies")->Name(), "JavaProxies");
}

// Every configuration gets wchar_t off as a built-in type, C++ compilation, exception handling and
// managed code off. The folder lists are merged with what each held, so configuration 1 keeps
// "inc" and configuration 2 keeps "C:\libs".
TEST_F(Automation, ConfiguresEveryConfigurationOnceForAll) {
    Ptr<ide::Project> project = open("App/App.vcproj");
    ProjectAutomation::ConfigureProject(project);
    for (long c = 1; c <= 3; ++c) {
        Ptr<ide::VCCLCompilerTool> tool = compiler(project, c);
        EXPECT_FALSE(tool->TreatWChar_tAsBuiltInType()) << c;
        EXPECT_EQ(tool->CompileAs(), ide::compileAsCPlusPlus) << c;
        EXPECT_TRUE(tool->ExceptionHandling()) << c;
        EXPECT_EQ(tool->CompileAsManaged(), ide::managedNotSet) << c;
    }
    EXPECT_EQ(compiler(project, 1)->AdditionalIncludeDirectories(), kIncludes + ",\"inc\"");
    EXPECT_EQ(compiler(project, 2)->AdditionalIncludeDirectories(), kIncludes);
    EXPECT_EQ(compiler(project, 3)->AdditionalIncludeDirectories(), kIncludes);
    EXPECT_EQ(linker(project, 1)->AdditionalLibraryDirectories(), kLibrary);
    EXPECT_EQ(linker(project, 2)->AdditionalLibraryDirectories(), "C:\\libs," + kLibrary);
    EXPECT_FALSE(linker(project, 3));  // the static library is configured without a library step

    // Saving and reading the file first lets the second pass be checked byte for byte as well as
    // by the project's saved flag.
    workspace.saveAll();
    const std::string first = read("App/App.vcproj");
    ProjectAutomation::ConfigureProject(project);
    EXPECT_TRUE(project->Saved());  // nothing changed the second time
    workspace.saveAll();
    EXPECT_EQ(read("App/App.vcproj"), first);
}

// Configuring switches managed code off, so the Debug configuration that failed the unmanaged
// check in KindAndUnmanagedCheck passes it; a C# project makes ConfigureProject throw com::Error.
TEST_F(Automation, ConfiguringAManagedProjectSwitchesManagedCodeOff) {
    Ptr<ide::Project> project = open("Managed/Managed.vcproj");
    ProjectAutomation::ConfigureProject(project);
    workspace.setActiveConfiguration("Debug");
    EXPECT_TRUE(ProjectAutomation(workspace.dte()).IsVCProject());
    EXPECT_THROW(ProjectAutomation::ConfigureProject(workspace.openProject(path("CSharp/Lib.csproj"))), com::Error);
}
