// The add-in object as the IDE drives it: connection in each mode and with what the IDE may
// refuse, the command's status by name, execution with other options and for projects that are
// not Visual C++ projects, and disconnection in each mode.
#include "AddInSupport.hpp"

using namespace addintest;

namespace {

// Tests that drive the add-in object through its IDTExtensibility2 and IDTCommandTarget interfaces
// the way an IDE would. The fixture supplies the loaded server, a workspace and the helpers
// connect, command and toolsBar. Most tests build their own ide::Workspace for each case, so every
// case starts with an empty command table and an empty "Tools" bar. ProbeDte stands between the
// add-in and the real root and makes the calls named in its failing set throw com::Error. The
// tests then check the HRESULTs, the commands and controls left on the real root, and the message
// boxes that were recorded.
const std::string fullName = addin::commandTexts::fullName;

// Connect adds nothing to Fixture. Each test still gets a fresh SetUp: a memory registry store,
// cleared message boxes and a newly loaded server.
class Connect : public Fixture {};

} // namespace

// The add-in adds its command only after startup, at startup and during UI setup. In the other
// modes only the other add-in's command and button are left.
TEST_F(Connect, ConnectionModes) {
    struct Case {
        long mode;
        bool addsCommand;
    };
    const Case cases[] = {
        {ide::ConnectAfterStartup, true}, {ide::ConnectStartup, true},   {ide::ConnectExternal, false},
        {ide::ConnectCommandLine, false}, {ide::ConnectSolution, false}, {ide::ConnectUISetup, true},
    };
    for (const Case& c : cases) {
        // A fresh workspace per mode, so a command left by the previous case cannot make this
        // one's registration a duplicate.
        ide::Workspace ide;
        // Another add-in's button is at the head of the bar already.
        Ptr<ide::Command> other = ide.dte()->Commands()->AddNamedCommand(ide.createAddIn("Other.Connect", "Other"),
                                                                         "Other", "Other", "", false, 1, 3);
        // The other control sits at position 1 before the add-in connects. The expected bar then
        // shows the add-in's control placed ahead of it.
        other->AddControl(ide.dte()->CommandBars()->Item("Tools"), 1);

        Ptr<ide::IDTExtensibility2> addIn = createAddIn();
        Ptr<com::IUnknown> application = ide::Handed<ide::DTE>::make(ide.dte());
        Ptr<com::IUnknown> instance = ide::Handed<ide::AddIn>::make(ide.createAddIn(addin::versionIndependentProgId, ""));
        EXPECT_EQ(addIn->OnConnection(application.get(), c.mode, instance.get(), nullptr), com::S_OK) << c.mode;

        std::vector<std::string> bar;
        // Caption and command name are joined with "|", so a control's text and the command it
        // runs are checked together.
        for (const Ptr<ide::CommandBarControl>& control : ide.dte()->CommandBars()->Item("Tools")->Controls())
            bar.push_back(control->Caption() + "|" + control->CommandName());
        if (!c.addsCommand) {
            // The one command here is the other add-in's own.
            EXPECT_EQ(ide.dte()->Commands()->Count(), 1) << c.mode;
            EXPECT_EQ(bar, std::vector<std::string>{"Other|Other.Connect.Other"}) << c.mode;
            continue;
        }
        Ptr<ide::Command> command = ide.dte()->Commands()->Item(fullName);
        EXPECT_EQ(command->Name(), "NUVIX_DarovUZ7EDO.Connect.NUVIX_DarovUZ7EDO");
        EXPECT_EQ(command->ButtonText(), "Generate JNI Code");
        EXPECT_EQ(command->Tooltip(), "Executes the command for NUVIX Tool");
        EXPECT_EQ(command->Bitmap(), 202);
        EXPECT_EQ(bar, (std::vector<std::string>{"Generate JNI Code|NUVIX_DarovUZ7EDO.Connect.NUVIX_DarovUZ7EDO",
                                                 "Other|Other.Connect.Other"}))
            << c.mode;
    }
}

// A second add-in object whose command already exists still answers S_OK. The command table and
// the bar each keep exactly one entry.
TEST_F(Connect, ARefusedCommandIsNotReported) {
    open("App/App.vcproj");
    Ptr<ide::IDTExtensibility2> first = createAddIn();
    ASSERT_EQ(connect(first, ide::ConnectUISetup), com::S_OK);
    // Loaded again while the command is still there: the IDE refuses the second one.
    Ptr<ide::IDTExtensibility2> second = createAddIn();
    EXPECT_EQ(connect(second, ide::ConnectStartup), com::S_OK);
    EXPECT_EQ(workspace.dte()->Commands()->Count(), 1);
    EXPECT_EQ(toolsBar(), std::vector<std::string>{"NUVIX_DarovUZ7EDO.Connect.NUVIX_DarovUZ7EDO"});
}

// The same add-in object is reused across all four cases. A null pointer gives E_POINTER, and an
// object lacking the needed interface gives E_NOINTERFACE.
TEST_F(Connect, FailedQueriesAreFailuresNotCrashes) {
    Ptr<ide::IDTExtensibility2> addIn = createAddIn();
    Ptr<com::IUnknown> dte = ide::Handed<ide::DTE>::make(workspace.dte());
    Ptr<com::IUnknown> instance = ide::Handed<ide::AddIn>::make(workspace.createAddIn(addin::versionIndependentProgId, ""));
    struct Case {
        const char* what;
        com::IUnknown* application;
        com::IUnknown* instance;
        com::HRESULT result;
    };
    const Case cases[] = {
        {"no application", nullptr, instance.get(), com::E_POINTER},
        {"an application without the root", instance.get(), instance.get(), com::E_NOINTERFACE},
        {"no add-in instance", dte.get(), nullptr, com::E_POINTER},
        {"an instance that is no add-in", dte.get(), dte.get(), com::E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(addIn->OnConnection(c.application, ide::ConnectStartup, c.instance, nullptr), c.result) << c.what;
        // command() answers null when Commands()->Item throws, so this checks that no failed
        // connection registered anything.
        EXPECT_FALSE(command()) << c.what;
    }
    // What a later call finds is an add-in without an IDE, which still answers.
    open("App/App.vcproj");
    com::VARIANT_BOOL handled = com::VARIANT_FALSE;
    // Even after only failed connections, Exec on the full name with the default option reports
    // S_OK and handled.
    EXPECT_EQ(target(addIn)->Exec(fullName.c_str(), ide::ExecDoDefault, nullptr, nullptr, &handled), com::S_OK);
    EXPECT_EQ(handled, com::VARIANT_TRUE);
    EXPECT_EQ(addIn->OnDisconnection(ide::DisconnectUserClosed, nullptr), com::S_OK);
}

// Refusing Commands stops the registration before any command exists. Refusing CommandBars stops
// it after the command was added. With "Tools" failing, CommandBars returns NoBars, whose Item
// throws DISP_E_BADINDEX, and OnConnection passes that code back.
TEST_F(Connect, RefusedAutomationEndsTheRegistrationQuietly) {
    struct Case {
        const char* failing;
        com::HRESULT result;
        bool commandAdded;
    };
    const Case cases[] = {
        {"Commands", com::E_ACCESSDENIED, false},
        {"CommandBars", com::E_ACCESSDENIED, true},
        {"Tools", com::DISP_E_BADINDEX, true},
    };
    for (const Case& c : cases) {
        ide::Workspace ide;
        // The add-in sees only the probe. The test inspects ide.dte() directly, which the failing
        // set does not touch.
        Ptr<ProbeDte> probe(new ProbeDte(ide.dte()));
        probe->failing.insert(c.failing);
        Ptr<ide::IDTExtensibility2> addIn = createAddIn();
        Ptr<com::IUnknown> application = ide::Handed<ide::DTE>::make(Ptr<ide::DTE>(probe));
        Ptr<com::IUnknown> instance = ide::Handed<ide::AddIn>::make(ide.createAddIn(addin::versionIndependentProgId, ""));
        EXPECT_EQ(addIn->OnConnection(application.get(), ide::ConnectStartup, instance.get(), nullptr), c.result)
            << c.failing;
        EXPECT_EQ(ide.dte()->Commands()->Count(), c.commandAdded ? 1 : 0) << c.failing;
        // No control is added in any case, even where the command was.
        EXPECT_TRUE(ide.dte()->CommandBars()->Item("Tools")->Controls().empty()) << c.failing;
    }
}

TEST_F(Connect, StatusByName) {
    Ptr<ide::IDTExtensibility2> addIn = createAddIn();
    ASSERT_EQ(connect(addIn, ide::ConnectStartup), com::S_OK);
    Ptr<ide::IDTCommandTarget> commands = target(addIn);
    // Status starts at this sentinel so that a case which must leave it alone can be told from one
    // that writes it.
    const long untouched = 0x7777;
    struct Case {
        const char* name;
        long neededText;
        long status;
    };
    // Only the full command name, in any letter case, with TextWantedNone writes a status. A name
    // that wants text, a partial name, a name with one extra letter, an empty name and a null name
    // all leave the sentinel.
    const Case cases[] = {
        {"NUVIX_DarovUZ7EDO.connect.NUVIX_DarovUZ7EDO", ide::TextWantedNone, 3},
        {"NUVIX_DarovUZ7EDO.Connect.NUVIX_DarovUZ7EDO", ide::TextWantedNone, 3},
        {"nuvix_darovuz7edo.CONNECT.nuvix_darovuz7edo", ide::TextWantedNone, 3},
        {"NUVIX_DarovUZ7EDO.connect.NUVIX_DarovUZ7EDO", ide::TextWantedName, untouched},
        {"NUVIX_DarovUZ7EDO.connect.NUVIX_DarovUZ7EDO", ide::TextWantedStatus, untouched},
        {"NUVIX_DarovUZ7EDO", ide::TextWantedNone, untouched},
        {"NUVIX_DarovUZ7EDO.connect.NUVIX_DarovUZ7EDOX", ide::TextWantedNone, untouched},
        {"", ide::TextWantedNone, untouched},
        {nullptr, ide::TextWantedNone, untouched},
    };
    for (const Case& c : cases) {
        long status = untouched;
        com::Variant text;
        // QueryStatus answers S_OK even for names it does not recognise.
        EXPECT_EQ(commands->QueryStatus(c.name, c.neededText, &status, &text), com::S_OK);
        EXPECT_EQ(status, c.status) << (c.name ? c.name : "(null)") << " " << c.neededText;
    }
    // A null status pointer is refused with E_POINTER.
    EXPECT_EQ(commands->QueryStatus(fullName.c_str(), ide::TextWantedNone, nullptr, nullptr), com::E_POINTER);
}

// Only ExecDoDefault on the add-in's own command is handled. Other options, other commands and a
// null name all report handled false and show no box.
TEST_F(Connect, ExecuteOnlyTheDefaultOfItsCommand) {
    open("App/App.vcproj");
    Ptr<ide::IDTExtensibility2> addIn = createAddIn();
    ASSERT_EQ(connect(addIn, ide::ConnectStartup), com::S_OK);
    Ptr<ide::IDTCommandTarget> commands = target(addIn);
    struct Case {
        const char* name;
        long option;
    };
    const Case cases[] = {
        {fullName.c_str(), ide::ExecPromptUser},
        {fullName.c_str(), ide::ExecDoNotPromptUser},
        {fullName.c_str(), ide::ExecShowHelp},
        {"Other.Connect.Other", ide::ExecDoDefault},
        {nullptr, ide::ExecDoDefault},
    };
    for (const Case& c : cases) {
        // Handled starts true, so the test sees Exec clear it.
        com::VARIANT_BOOL handled = com::VARIANT_TRUE;
        EXPECT_EQ(commands->Exec(c.name, c.option, nullptr, nullptr, &handled), com::S_OK);
        EXPECT_EQ(handled, com::VARIANT_FALSE) << c.option;
    }
    EXPECT_TRUE(ui::boxes::recorded().empty());
    // A null handled pointer is refused with E_POINTER, even for the default option of the right
    // command.
    EXPECT_EQ(commands->Exec(fullName.c_str(), ide::ExecDoDefault, nullptr, nullptr, nullptr), com::E_POINTER);
}

// A C# project, a managed C++ project and no active project each get the same one information box
// with no owner. The all-lowercase name shows that Exec matches names regardless of letter case,
// as QueryStatus does.
TEST_F(Connect, ExecuteWithoutAVisualCppProject) {
    struct Case {
        const char* project;   // the active project; null: none
    };
    const Case cases[] = {{"CSharp/Lib.csproj"}, {"Managed/Managed.vcproj"}, {nullptr}};
    for (const Case& c : cases) {
        ide::Workspace ide;
        if (c.project)
            ide.openProject(path(c.project));
        Ptr<ide::IDTExtensibility2> addIn = createAddIn();
        Ptr<com::IUnknown> application = ide::Handed<ide::DTE>::make(ide.dte());
        Ptr<com::IUnknown> instance = ide::Handed<ide::AddIn>::make(ide.createAddIn(addin::versionIndependentProgId, ""));
        ASSERT_EQ(addIn->OnConnection(application.get(), ide::ConnectStartup, instance.get(), nullptr), com::S_OK);
        // Cleared after connecting, so only the boxes shown by Exec are counted.
        ui::boxes::clearRecorded();
        com::VARIANT_BOOL handled = com::VARIANT_FALSE;
        EXPECT_EQ(target(addIn)->Exec("nuvix_darovuz7edo.connect.nuvix_darovuz7edo", ide::ExecDoDefault, nullptr,
                                      nullptr, &handled),
                  com::S_OK);
        EXPECT_EQ(handled, com::VARIANT_TRUE);
        const auto boxes = ui::boxes::recorded();
        ASSERT_EQ(boxes.size(), 1u) << (c.project ? c.project : "no project");
        EXPECT_EQ(boxes[0].text, "Before generating JNI wrappers select C++ Project.");
        EXPECT_EQ(boxes[0].caption, "Nuvix JNI Add-In");
        EXPECT_EQ(boxes[0].type, ui::MB_OK | ui::MB_ICONINFORMATION);
        EXPECT_EQ(boxes[0].owner, nullptr);
    }
}

// A refused Solution call shows its com::Error text in an error box. A refused
// ActiveSolutionProjects call is treated as having no project to work on.
TEST_F(Connect, WhatTheIdeRefusesDuringExecuteIsShownNotThrown) {
    // The active project is a Visual C++ project; the IDE then refuses one of the calls the
    // command makes before the wizard opens.
    struct Case {
        const char* failing;
        std::string text;
        std::string caption;
        unsigned type;
    };
    const Case cases[] = {
        {"Solution", "Solution refused.", "NUVIX Add-In Error", ui::MB_OK | ui::MB_ICONERROR},
        // Without the active project the command knows of no project to work on.
        {"ActiveSolutionProjects", "Before generating JNI wrappers select C++ Project.", "Nuvix JNI Add-In",
         ui::MB_OK | ui::MB_ICONINFORMATION},
    };
    for (const Case& c : cases) {
        ide::Workspace ide;
        ide.openProject(path("App/App.vcproj"));
        Ptr<ProbeDte> probe(new ProbeDte(ide.dte()));
        Ptr<ide::IDTExtensibility2> addIn = createAddIn();
        Ptr<com::IUnknown> application = ide::Handed<ide::DTE>::make(Ptr<ide::DTE>(probe));
        Ptr<com::IUnknown> instance = ide::Handed<ide::AddIn>::make(ide.createAddIn(addin::versionIndependentProgId, ""));
        ASSERT_EQ(addIn->OnConnection(application.get(), ide::ConnectStartup, instance.get(), nullptr), com::S_OK);
        // The failure is armed only after connecting, so only the calls Exec makes are refused.
        probe->failing.insert(c.failing);
        ui::boxes::clearRecorded();
        com::VARIANT_BOOL handled = com::VARIANT_FALSE;
        EXPECT_EQ(target(addIn)->Exec(fullName.c_str(), ide::ExecDoDefault, nullptr, nullptr, &handled), com::S_OK)
            << c.failing;
        EXPECT_EQ(handled, com::VARIANT_TRUE) << c.failing;
        const auto boxes = ui::boxes::recorded();
        ASSERT_EQ(boxes.size(), 1u) << c.failing;
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].caption, c.caption);
        EXPECT_EQ(boxes[0].type, c.type);
        EXPECT_EQ(boxes[0].owner, nullptr);
    }
}

// HostShutdown and UserClosed remove the command and its control and let go of the root.
// UISetupComplete and SolutionClosed keep all three.
TEST_F(Connect, DisconnectionModes) {
    struct Case {
        long mode;
        bool removes;
    };
    const Case cases[] = {
        {ide::DisconnectHostShutdown, true},
        {ide::DisconnectUserClosed, true},
        {ide::DisconnectUISetupComplete, false},
        {ide::DisconnectSolutionClosed, false},
    };
    for (const Case& c : cases) {
        ide::Workspace ide;
        Ptr<ProbeDte> probe(new ProbeDte(ide.dte()));
        Ptr<ide::IDTExtensibility2> addIn = createAddIn();
        {
            Ptr<com::IUnknown> application = ide::Handed<ide::DTE>::make(Ptr<ide::DTE>(probe));
            Ptr<com::IUnknown> instance =
                ide::Handed<ide::AddIn>::make(ide.createAddIn(addin::versionIndependentProgId, ""));
            ASSERT_EQ(addIn->OnConnection(application.get(), ide::ConnectStartup, instance.get(), nullptr), com::S_OK);
        }
        // references() calls AddRef then Release and returns what Release answers, which is the
        // count held before the call.
        ASSERT_EQ(probe->references(), 2u) << "the test's and the add-in's";
        EXPECT_EQ(addIn->OnDisconnection(c.mode, nullptr), com::S_OK);
        EXPECT_EQ(ide.dte()->Commands()->Count(), c.removes ? 0 : 1) << c.mode;
        EXPECT_EQ(ide.dte()->CommandBars()->Item("Tools")->Controls().size(), c.removes ? 0u : 1u) << c.mode;
        // The remaining reference is the test's own probe.
        EXPECT_EQ(probe->references(), c.removes ? 1u : 2u) << "the root is let go in mode " << c.mode;
        // A second disconnection finds nothing more to do.
        EXPECT_EQ(addIn->OnDisconnection(ide::DisconnectHostShutdown, nullptr), com::S_OK);
        // A later HostShutdown removes the command in the cases the first disconnection kept, too.
        EXPECT_EQ(ide.dte()->Commands()->Count(), 0);
    }
    // Never connected, or its command removed by someone else.
    Ptr<ide::IDTExtensibility2> lonely = createAddIn();
    // A never-connected add-in still answers S_OK.
    EXPECT_EQ(lonely->OnDisconnection(ide::DisconnectUserClosed, nullptr), com::S_OK);
    Ptr<ide::IDTExtensibility2> addIn = createAddIn();
    ASSERT_EQ(connect(addIn, ide::ConnectStartup), com::S_OK);
    // The command is deleted behind the add-in's back. Disconnecting must still succeed without
    // finding it.
    command()->Delete();
    EXPECT_EQ(addIn->OnDisconnection(ide::DisconnectUserClosed, nullptr), com::S_OK);
}

// These events answer S_OK, leave the command in place and show no box. The one-element array
// gives them a non-empty custom argument.
TEST_F(Connect, OtherEventsDoNothing) {
    Ptr<ide::IDTExtensibility2> addIn = createAddIn();
    ASSERT_EQ(connect(addIn, ide::ConnectStartup), com::S_OK);
    com::SafeArray custom{com::Variant(1L)};
    EXPECT_EQ(addIn->OnAddInsUpdate(&custom), com::S_OK);
    EXPECT_EQ(addIn->OnStartupComplete(nullptr), com::S_OK);
    EXPECT_EQ(addIn->OnBeginShutdown(&custom), com::S_OK);
    EXPECT_TRUE(command());
    EXPECT_TRUE(ui::boxes::recorded().empty());
}
