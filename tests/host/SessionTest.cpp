// Whole sessions of the host program with the add-in library: what it shows, what it leaves
// in the registry and in the project, and that the library leaves the process at the end.
#include "HostSupport.hpp"

using hosttest::HostRun;

namespace {

class Session : public hosttest::Fixture {};

const char* const commandLine =
    "command: NUVIX_DarovUZ7EDO.Connect.NUVIX_DarovUZ7EDO \"Generate JNI Code\" (tooltip \"Executes the command "
    "for NUVIX Tool\", bitmap 202) on the \"Tools\" bar at position 1 as \"Generate JNI Code\"";

// The steps every whole session prints, after the command ran.
void expectClosing(const HostRun& run, const std::string& disconnected = "disconnect: mode 0, command removed") {
    EXPECT_TRUE(run.printed(disconnected)) << run.output;
    EXPECT_TRUE(run.printed("release: the library may unload")) << run.output;
    EXPECT_TRUE(run.printed("unregister: NUVIX_DarovUZ7EDO.Connect removed")) << run.output;
    EXPECT_TRUE(run.printed("unload: the library has left the process")) << run.output;
}

} // namespace

TEST_F(Session, NotAVisualCppProject) {
    const std::string before = read("CSharp/Lib.csproj");
    const HostRun run = host({"--project", path("CSharp/Lib.csproj")});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.printed("connect: mode 1")) << run.output;
    EXPECT_TRUE(run.printed(commandLine)) << run.output;
    EXPECT_TRUE(run.printed("status: supported, enabled")) << run.output;
    EXPECT_TRUE(run.printed("exec: handled\nbox: [Nuvix JNI Add-In] Before generating JNI wrappers select C++ "
                            "Project. -> OK"))
        << run.output;
    EXPECT_TRUE(run.printed("save: nothing to save")) << run.output;
    expectClosing(run);
    EXPECT_EQ(read("CSharp/Lib.csproj"), before);
    // Registered while the session ran, nothing of the add-in is left after it.
    const std::string registry = read("registry.reg");
    EXPECT_EQ(registry.find("NUVIX"), std::string::npos) << registry;
    EXPECT_EQ(registry.find("InprocServer32"), std::string::npos) << registry;
}

TEST_F(Session, ConnectedOnlyToLookAround) {
    // Connected from the command line, the add-in adds no command, which the host reports.
    const HostRun run = host({"--project", path("App/App.vcproj"), "--connect-mode", "3"});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(run.printed("command: FAILED: no command of the add-in is on a command bar")) << run.output;
    EXPECT_EQ(run.output.find("exec:"), std::string::npos) << run.output;
    expectClosing(run, "disconnect: mode 0, no command");
}

TEST_F(Session, WhatTheHostCannotUse) {
    struct Case {
        std::vector<std::string> args;
        std::string library;
        int status;
        std::string line;
    };
    const Case cases[] = {
        {{"--project"}, WRAPGEN_LIBRARY, 2, "usage: idehost --addin LIBRARY --project PROJECT --registry FILE [--script FILE] [--out FOLDER]"},
        {{"--project", path("App/App.vcproj"), "--connect-mode", "x"}, WRAPGEN_LIBRARY, 2, ""},
        {{"--project", path("App/App.vcproj")}, path("missing.so"), 1, "load: FAILED: Cannot load " + path("missing.so")},
        {{"--project", path("App/App.vcproj")}, HOST_NOT_AN_ADDIN, 1,
         std::string("load: FAILED: ") + HOST_NOT_AN_ADDIN + " does not export DllCanUnloadNow."},
        {{"--project", path("App/missing.vcproj")}, WRAPGEN_LIBRARY, 1, "project: FAILED: "},
    };
    for (const Case& c : cases) {
        const HostRun run = host(c.args, c.library);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("register:"), std::string::npos) << run.output;
    }
}

TEST_F(Session, AScriptTheCommandCannotUse) {
    // Without a Visual C++ project the command opens no wizard, so no input reaches it.
    struct Case {
        std::string script;   // empty: no such file
        std::string failure;
    };
    const Case cases[] = {
        {"click \"Generate\n", "exec: FAILED: line 1: a text is not closed"},
        {"# the user's part\n\nanswer OK\n", "exec: FAILED: the command ended before the script's line 3 (answer OK)"},
        {"", "exec: FAILED: cannot read the script " + path("script.txt")},
    };
    for (const Case& c : cases) {
        std::remove(path("script.txt").c_str());
        if (!c.script.empty())
            std::ofstream(path("script.txt")) << c.script;
        const HostRun run = host({"--project", path("CSharp/Lib.csproj"), "--script", path("script.txt")});
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_TRUE(run.printed(c.failure)) << run.output;
        expectClosing(run);
    }
}

TEST_F(Session, AWizardActionThatFailsNamesItsLine) {
    // The wizard opens on the project; the script's third line expects what it does not show.
    std::ofstream(path("script.txt")) << "wait\n# the first page\nexpect text 1001 \"Installed JVMs\"\nescape\n";
    const HostRun run = host({"--project", path("App/App.vcproj"), "--script", path("script.txt")});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("exec: FAILED: the user's input failed: line 3 (expect text 1001 \"Installed JVMs\")"),
              std::string::npos)
        << run.output;
    expectClosing(run);
}
