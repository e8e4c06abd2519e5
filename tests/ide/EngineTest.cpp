// The project engine over real project files: configurations, their tools, and the compiler
// and linker properties read and written.
#include "IdeTestSupport.hpp"

using ide::Ptr;

namespace {

// Fixture for the engine tests. Its two helpers look a tool up by tool name in a configuration and
// cast it to the compiler or linker interface. The Lib row of the first test expects linker() to
// give an empty pointer rather than throw, so callers test the result instead of catching errors.
class Engine : public idetest::Fixture {
protected:
    Ptr<ide::VCCLCompilerTool> compiler(const Ptr<ide::VCConfiguration>& c) {
        return com::dynamicCast<ide::VCCLCompilerTool>(c->Tools()->Item("VCCLCompilerTool"));
    }
    Ptr<ide::VCLinkerTool> linker(const Ptr<ide::VCConfiguration>& c) {
        return com::dynamicCast<ide::VCLinkerTool>(c->Tools()->Item("VCLinkerTool"));
    }
};

} // namespace

// Walks App.vcproj's three configurations in file order against a table, checking names, type,
// tool counts and which tools exist, then checks the lookups that must fail.
TEST_F(Engine, ConfigurationsAndTheirTools) {
    Ptr<ide::VCConfigurations> configurations = engine(open("App/App.vcproj"))->Configurations();
    ASSERT_EQ(configurations->Count(), 3);
    // Each row gives the full "Name|Platform" name, the short name that Item also accepts, the
    // ConfigurationType value, the tool count and whether a linker is expected. The type 4 row
    // without a linker is Lib, whose third tool is checked as the librarian below.
    const struct {
        const char* name;
        const char* configuration;
        int type;
        long tools;
        bool linker;
    } cases[] = {
        {"Debug|Win32", "Debug", 1, 5, true},
        {"Release|Win32", "Release", 1, 3, true},
        {"Lib|Win32", "Lib", 4, 3, false},
    };
    // Item counts from 1, so index starts at 1 and row k is checked against Item(k). Reordering
    // the configurations in App.vcproj would break every row.
    long index = 1;
    for (const auto& c : cases) {
        Ptr<ide::VCConfiguration> configuration = configurations->Item(index++);
        EXPECT_EQ(configuration->Name(), c.name);
        EXPECT_EQ(configuration->ConfigurationName(), c.configuration);
        EXPECT_EQ(configuration->ConfigurationType(), c.type);
        EXPECT_EQ(configuration->Tools()->Count(), c.tools);
        EXPECT_TRUE(compiler(configuration)) << c.name;
        EXPECT_EQ(static_cast<bool>(linker(configuration)), c.linker) << c.name;
        // Both "Debug" and "Debug|Win32" must resolve to the same configuration.
        EXPECT_EQ(configurations->Item(c.configuration)->Name(), c.name);  // by short name
        EXPECT_EQ(configurations->Item(c.name)->Name(), c.name);
    }
    // The librarian is the third of Lib's three tools. Casting it to the linker interface must
    // fail, which is how linker() reports that a library configuration has no linker.
    EXPECT_EQ(configurations->Item(3)->Tools()->Item(3)->ToolName(), "VCLibrarianTool");
    EXPECT_FALSE(com::dynamicCast<ide::VCLinkerTool>(configurations->Item(3)->Tools()->Item(3)));
    // An unknown name, index 4 past the three configurations, and index 0 on the 1-based tool list
    // each raise com::Error rather than returning empty.
    EXPECT_THROW(configurations->Item("Profile"), com::Error);
    EXPECT_THROW(configurations->Item(4), com::Error);
    EXPECT_THROW(configurations->Item(1)->Tools()->Item(0), com::Error);
}

TEST_F(Engine, CompilerPropertiesReadWithTheFormatsDefaults) {
    Ptr<ide::VCConfigurations> configurations = engine(open("App/App.vcproj"))->Configurations();
    Ptr<ide::VCCLCompilerTool> debug = compiler(configurations->Item(1));
    // Values come back as the file writes them, with their quotes, backslashes and $(...) macros
    // kept.
    EXPECT_EQ(debug->AdditionalIncludeDirectories(), "inc;\"$(JAVA_HOME)\\include\"");
    EXPECT_EQ(debug->CompileAsManaged(), ide::managedNotSet);
    EXPECT_TRUE(debug->ExceptionHandling());
    EXPECT_FALSE(debug->TreatWChar_tAsBuiltInType());
    EXPECT_EQ(debug->CompileAs(), ide::compileAsDefault);
    // Release sets no include directories, and the property reads as an empty string rather than
    // throwing.
    EXPECT_EQ(compiler(configurations->Item(2))->AdditionalIncludeDirectories(), "");
    EXPECT_EQ(linker(configurations->Item(2))->AdditionalLibraryDirectories(), "C:\\libs;\"$(ZARIVIR71UDU)\\lib\\\"");
}

// Setters change only the in-memory project until saveAll. A second Workspace then parses the file
// again, so the checks below see what was written to disk, not the cached objects.
TEST_F(Engine, WritesReachTheFileOnlyWhenSaved) {
    Ptr<ide::Project> project = open("App/App.vcproj");
    Ptr<ide::VCConfiguration> release = engine(project)->Configurations()->Item("Release");
    Ptr<ide::VCCLCompilerTool> tool = compiler(release);
    tool->setExceptionHandling(true);
    tool->setTreatWChar_tAsBuiltInType(false);
    tool->setCompileAs(ide::compileAsCPlusPlus);
    tool->setCompileAsManaged(ide::managedNotSet);
    tool->setAdditionalIncludeDirectories("\"$(ZARIVIR71UDU)\\include\",\"inc\"");
    linker(release)->setAdditionalLibraryDirectories("\"$(ZARIVIR71UDU)\\lib\\\"");
    // Read before saving: the file must not yet hold CompileAs="2", so the value checked after the
    // save cannot have been on disk already.
    const std::string before = read("App/App.vcproj");
    EXPECT_EQ(before.find("CompileAs=\"2\""), std::string::npos);
    workspace.saveAll();

    ide::Workspace again;
    Ptr<ide::VCConfiguration> reread =
        engine(again.openProject(path("App/App.vcproj")))->Configurations()->Item("Release");
    Ptr<ide::VCCLCompilerTool> t = compiler(reread);
    EXPECT_TRUE(t->ExceptionHandling());
    EXPECT_FALSE(t->TreatWChar_tAsBuiltInType());
    EXPECT_EQ(t->CompileAs(), ide::compileAsCPlusPlus);
    EXPECT_EQ(t->CompileAsManaged(), ide::managedNotSet);
    EXPECT_EQ(t->AdditionalIncludeDirectories(), "\"$(ZARIVIR71UDU)\\include\",\"inc\"");
    EXPECT_EQ(linker(reread)->AdditionalLibraryDirectories(), "\"$(ZARIVIR71UDU)\\lib\\\"");
    const std::string text = read("App/App.vcproj");
    // The written text keeps the file's layout: four tabs of indent, CRLF line ends, TRUE in
    // capitals, and quotes inside a value escaped as &quot;.
    EXPECT_NE(text.find("\t\t\t\tExceptionHandling=\"TRUE\"\r\n"), std::string::npos);
    EXPECT_NE(text.find("\t\t\t\tAdditionalIncludeDirectories=\"&quot;$(ZARIVIR71UDU)\\include&quot;,&quot;inc&quot;\""),
              std::string::npos);
    // "Not managed" on an unmanaged configuration adds nothing to the file.
    EXPECT_EQ(text.find("CompileAsManaged"), std::string::npos);
}

// In Managed.vcproj, Debug reads as managedAssembly and Release as not set, and the test swaps
// them. After the save the file must hold both ManagedExtensions="FALSE" and CompileAsManaged="2".
TEST_F(Engine, ManagedCodeIsSeenAndSwitchedOff) {
    Ptr<ide::Project> project = open("Managed/Managed.vcproj");
    Ptr<ide::VCConfigurations> configurations = engine(project)->Configurations();
    EXPECT_EQ(compiler(configurations->Item("Debug"))->CompileAsManaged(), ide::managedAssembly);
    EXPECT_EQ(compiler(configurations->Item("Release"))->CompileAsManaged(), ide::managedNotSet);

    // Each read goes through a fresh compiler(...) lookup, so the checks show the value is kept by
    // the configuration and not only by one tool object.
    compiler(configurations->Item("Debug"))->setCompileAsManaged(ide::managedNotSet);
    EXPECT_EQ(compiler(configurations->Item("Debug"))->CompileAsManaged(), ide::managedNotSet);
    compiler(configurations->Item("Release"))->setCompileAsManaged(ide::managedAssembly);
    EXPECT_EQ(compiler(configurations->Item("Release"))->CompileAsManaged(), ide::managedAssembly);
    project->Save();
    const std::string text = read("Managed/Managed.vcproj");
    EXPECT_NE(text.find("ManagedExtensions=\"FALSE\""), std::string::npos);
    EXPECT_NE(text.find("CompileAsManaged=\"2\""), std::string::npos);
}

// Saved() stays true when a setter is given the value already held, whether a string just read
// back or an enum already at that value. Only a real change clears it: Debug reads
// compileAsDefault, so setting compileAsCPlusPlus does.
TEST_F(Engine, SettingAnUnchangedValueLeavesTheProjectSaved) {
    Ptr<ide::Project> project = open("App/App.vcproj");
    Ptr<ide::VCCLCompilerTool> tool = compiler(engine(project)->Configurations()->Item(1));
    tool->setAdditionalIncludeDirectories(tool->AdditionalIncludeDirectories());
    tool->setCompileAsManaged(ide::managedNotSet);
    EXPECT_TRUE(project->Saved());
    tool->setCompileAs(ide::compileAsCPlusPlus);
    EXPECT_FALSE(project->Saved());
}
