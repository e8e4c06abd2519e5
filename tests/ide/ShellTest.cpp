// The IDE around the projects: active projects and configuration, named commands and the
// command bars that show them.
#include "IdeTestSupport.hpp"

using ide::Ptr;

namespace {

// Gives the tests below their own suite name over idetest::Fixture, adding no members.
class Shell : public idetest::Fixture {};

} // namespace

TEST_F(Shell, TheFirstProjectOpenedIsActiveWithItsFirstConfiguration) {
    Ptr<ide::DTE> dte = workspace.dte();
    EXPECT_TRUE(dte->ActiveSolutionProjects().empty());
    EXPECT_EQ(dte->Solution()->Projects()->Count(), 0);
    Ptr<ide::Project> app = open("App/App.vcproj");
    Ptr<ide::Project> managed = open("Managed/Managed.vcproj");
    // Only the first project opened becomes active; opening a second one leaves it as it is.
    ASSERT_EQ(dte->ActiveSolutionProjects().size(), 1u);
    EXPECT_EQ(dte->ActiveSolutionProjects()[0], app);
    EXPECT_EQ(dte->Solution()->Projects()->Count(), 2);
    // Projects are numbered from 1, so the second project opened is Item(2).
    EXPECT_EQ(dte->Solution()->Projects()->Item(2), managed);
    // Debug is the active configuration before any other is chosen.
    EXPECT_EQ(dte->Solution()->SolutionBuild()->ActiveConfiguration()->Name(), "Debug");

    workspace.setActiveProject(managed);
    workspace.setActiveConfiguration("Release");
    EXPECT_EQ(dte->ActiveSolutionProjects()[0], managed);
    EXPECT_EQ(dte->Solution()->SolutionBuild()->ActiveConfiguration()->Name(), "Release");
    workspace.clearActiveProjects();
    EXPECT_TRUE(dte->ActiveSolutionProjects().empty());
    // With two projects open, index 3 is past the end and throws.
    EXPECT_THROW(dte->Solution()->Projects()->Item(3), com::Error);
}

TEST_F(Shell, AProjectOpenedByARelativePathKeepsItsFullPath) {
    // getcwd with a null buffer allocates the string, which is freed once the working directory is
    // restored.
    char* cwd = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    // The path is relative and holds a "./" segment, but FileName is expected to come back as the
    // full path.
    Ptr<ide::Project> project = workspace.openProject("App/./App.vcproj");
    touch("App/new.cpp");
    Ptr<ide::ProjectItem> added = project->ProjectItems()->AddFromFile(path("App/new.cpp"));
    // The checks run after returning to the original directory, so they show the stored paths do
    // not depend on it.
    ASSERT_EQ(chdir(cwd), 0);
    free(cwd);
    EXPECT_EQ(project->FileName(), path("App/App.vcproj"));
    EXPECT_EQ(added->FileName(), path("App/new.cpp"));
}

TEST_F(Shell, NamedCommandsOnTheToolsBar) {
    Ptr<ide::DTE> dte = workspace.dte();
    Ptr<ide::AddIn> addIn = workspace.createAddIn("Maker.Connect", "Maker");
    Ptr<ide::Commands> commands = dte->Commands();
    // The full name joins the add-in's first name, a dot and "Run", as checked below.
    Ptr<ide::Command> command =
        commands->AddNamedCommand(addIn, "Run", "Run It", "Runs it", false, 202,
                                  ide::vsCommandStatusSupported | ide::vsCommandStatusEnabled);
    EXPECT_EQ(command->Name(), "Maker.Connect.Run");
    EXPECT_EQ(command->ButtonText(), "Run It");
    EXPECT_EQ(command->Tooltip(), "Runs it");
    EXPECT_EQ(command->Bitmap(), 202);
    EXPECT_EQ(commands->Item("maker.connect.RUN"), command);  // names compare without regard to case
    // "run" differs from "Run" only in case, so it counts as a duplicate; an empty name and a null
    // add-in are rejected too.
    EXPECT_THROW(commands->AddNamedCommand(addIn, "run", "", "", false, 0, 3), com::Error);
    EXPECT_THROW(commands->AddNamedCommand(addIn, "", "", "", false, 0, 3), com::Error);
    EXPECT_THROW(commands->AddNamedCommand(nullptr, "Other", "", "", false, 0, 3), com::Error);

    Ptr<ide::CommandBar> tools = dte->CommandBars()->Item("Tools");
    Ptr<ide::Command> other = commands->AddNamedCommand(addIn, "Other", "Other", "", false, 0, 3);
    other->AddControl(tools, 1);
    // Both controls go in at position 1, so the later one comes first in Controls.
    command->AddControl(tools, 1);
    std::vector<Ptr<ide::CommandBarControl>> controls = tools->Controls();
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(controls[0]->Caption(), "Run It");
    EXPECT_EQ(controls[0]->CommandName(), "Maker.Connect.Run");
    EXPECT_THROW(dte->CommandBars()->Item("Nowhere"), com::Error);

    // Deleting the command also removes its control from the Tools bar, leaving only Other's.
    command->Delete();
    EXPECT_EQ(tools->Controls().size(), 1u);
    EXPECT_EQ(commands->Count(), 1);
    EXPECT_THROW(commands->Item("Maker.Connect.Run"), com::Error);
}
