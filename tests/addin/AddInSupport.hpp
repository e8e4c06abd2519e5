// The add-in library as an IDE meets it: loaded from its file, reached through its exports,
// connected to a workspace over copies of the fixture projects. And an automation root that
// can be told to fail, to show what the add-in does when the IDE refuses a call.
#pragma once
#include <memory>
#include <set>
#include <string>

#include "AddInModule.hpp"
#include "Connect.hpp"
#include "IdeTestSupport.hpp"
#include "com/server.h"
#include "ide/extensibility.h"
#include "ui/msgbox.h"
#include "win32/registry.h"

namespace addintest {

using com::Ptr;

// Delegates to a real root; the calls named in failing throw instead.
class ProbeDte : public ide::DTE {
public:
    explicit ProbeDte(Ptr<ide::DTE> real) : real_(std::move(real)) {}
    std::set<std::string> failing;

    std::vector<Ptr<ide::Project>> ActiveSolutionProjects() override {
        refuse("ActiveSolutionProjects");
        return real_->ActiveSolutionProjects();
    }
    Ptr<ide::Solution> Solution() override {
        refuse("Solution");
        return real_->Solution();
    }
    Ptr<ide::Commands> Commands() override {
        refuse("Commands");
        return real_->Commands();
    }
    Ptr<ide::CommandBars> CommandBars() override {
        refuse("CommandBars");
        return failing.count("Tools") ? Ptr<ide::CommandBars>(new NoBars) : real_->CommandBars();
    }

    // References held on this object now.
    unsigned long references() {
        AddRef();
        return Release();
    }

private:
    class NoBars : public ide::CommandBars {
    public:
        Ptr<ide::CommandBar> Item(const std::string& name) override {
            throw com::Error(com::DISP_E_BADINDEX, "There is no command bar named " + name + ".");
        }
    };

    void refuse(const char* call) {
        if (failing.count(call))
            throw com::Error(com::E_ACCESSDENIED, std::string(call) + " refused.");
    }

    Ptr<ide::DTE> real_;
};

class Fixture : public idetest::Fixture {
protected:
    void SetUp() override {
        idetest::Fixture::SetUp();
        win32::registry::useMemoryStore();
        ui::boxes::clearRecorded();
        server = std::make_unique<com::InprocServer>(WRAPGEN_LIBRARY);
    }
    void TearDown() override {
        server.reset();
        idetest::Fixture::TearDown();
    }

    Ptr<ide::IDTExtensibility2> createAddIn() { return server->create<ide::IDTExtensibility2>(addin::CLSID_Connect); }
    static Ptr<ide::IDTCommandTarget> target(const Ptr<ide::IDTExtensibility2>& addIn) {
        Ptr<ide::IDTCommandTarget> out;
        EXPECT_EQ(com::query(addIn.get(), out), com::S_OK);
        return out;
    }

    // Connects addIn to this fixture's workspace (or to dte) in mode.
    com::HRESULT connect(const Ptr<ide::IDTExtensibility2>& addIn, long mode, Ptr<ide::DTE> dte = nullptr) {
        Ptr<com::IUnknown> application = ide::Handed<ide::DTE>::make(dte ? dte : workspace.dte());
        Ptr<com::IUnknown> instance =
            ide::Handed<ide::AddIn>::make(workspace.createAddIn(addin::versionIndependentProgId, "Nuvix JNI"));
        return addIn->OnConnection(application.get(), mode, instance.get(), nullptr);
    }

    // The command the add-in added, or empty.
    Ptr<ide::Command> command() {
        try {
            return workspace.dte()->Commands()->Item(addin::commandTexts::fullName);
        } catch (const com::Error&) {
            return nullptr;
        }
    }
    // The command names of the "Tools" bar's controls in position order.
    std::vector<std::string> toolsBar() {
        std::vector<std::string> names;
        for (const Ptr<ide::CommandBarControl>& c : workspace.dte()->CommandBars()->Item("Tools")->Controls())
            names.push_back(c->CommandName());
        return names;
    }

    std::unique_ptr<com::InprocServer> server;
};

} // namespace addintest
