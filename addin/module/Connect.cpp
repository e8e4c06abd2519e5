// The add-in object: connection, the command and its execution.
#include "Connect.hpp"

#include <strings.h>

#include <new>
#include <string>

#include "AddInIds.hpp"
#include "GeneratorDlg.hpp"
#include "ui/msgbox.h"

namespace addin {

using com::E_POINTER;
using com::FAILED;
using com::HRESULT;
using com::S_OK;

namespace {

bool isFullCommandName(const char* name) { return name && strcasecmp(name, commandTexts::fullName) == 0; }

// One call of the IDE's automation: S_OK, or the code of the failure it reported.
template <class Call>
HRESULT attempt(Call&& call) {
    try {
        call();
        return S_OK;
    } catch (const com::Error& e) {
        return FAILED(e.code()) ? e.code() : com::E_FAIL;
    }
}

// Inside a catch block: tells the user what went wrong.
void reportFailure() noexcept {
    try {
        std::string text;
        try {
            throw;
        } catch (const com::Error& e) {
            text = e.description().empty() ? e.what() : e.description();
        } catch (const std::bad_alloc&) {
            text = "Out of memory.";
        } catch (const std::exception& e) {
            text = e.what();
        } catch (...) {
            text = "Unexpected error.";
        }
        ui::MessageBoxA(nullptr, text.c_str(), commandTexts::errorCaption, ui::MB_OK | ui::MB_ICONERROR);
    } catch (...) {
        // Nothing more can be said.
    }
}

} // namespace

Connect::Connect(com::Module& module) : lock_(module) {}

// m_pAddInInstance goes first, then m_pDTE (members end in reverse order).
Connect::~Connect() = default;

HRESULT Connect::CreateInstance(com::Module& module, com::IUnknown* outer, const com::IID& iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer)
        return com::CLASS_E_NOAGGREGATION;
    return com::guard([&] {
        com::Ptr<Connect> connect(new Connect(module));
        return connect->QueryInterface(iid, object);
    });
}

com::RegistryScript Connect::RegistryScript() {
    using com::RegistryKey;
    const std::string clsid = com::toString(CLSID_Connect);
    return com::RegistryScript{
        win32::HKEY_CLASSES_ROOT,
        {RegistryKey(progId).set(className).with({RegistryKey("CLSID").set(clsid)}),
         RegistryKey(versionIndependentProgId)
             .set(className)
             .with({RegistryKey("CLSID").set(clsid), RegistryKey("CurVer").set(progId)}),
         RegistryKey("CLSID").noRemove().with({RegistryKey(clsid).forceRemove().set(className).with({
             RegistryKey("ProgID").set(progId),
             RegistryKey("VersionIndependentProgID").set(versionIndependentProgId),
             RegistryKey("Programmable").forceRemove(),
             RegistryKey("InprocServer32").set("%MODULE%").value("ThreadingModel", "Apartment"),
             RegistryKey("TypeLib").set(com::toString(LIBID_AddIn)),
         })})}};
}

HRESULT Connect::UpdateRegistry(com::Module& module, bool registering) {
    return com::guard([&] { return module.UpdateRegistryFromScript(RegistryScript(), registering); });
}

HRESULT Connect::OnConnection(com::IUnknown* application, long connectMode, com::IUnknown* addInInstance,
                              com::SafeArray*) noexcept {
    return com::guard([&] {
        // Without the IDE's root or this add-in's own object nothing below can work: the
        // failed query is the answer, and nothing is held.
        HRESULT hr = com::query(application, m_pDTE);
        if (FAILED(hr))
            return hr;
        hr = com::query(addInInstance, m_pAddInInstance);
        if (FAILED(hr)) {
            m_pDTE.reset();
            return hr;
        }
        if (connectMode != ide::ConnectUISetup && connectMode != ide::ConnectAfterStartup &&
            connectMode != ide::ConnectStartup)
            return S_OK;
        return AddCommand();
    });
}

// Each step's result is kept; a step without an object, or a refused command, ends quietly
// with the last result kept.
HRESULT Connect::AddCommand() {
    com::Ptr<ide::Commands> commands;
    HRESULT hr = attempt([&] { commands = m_pDTE->Commands(); });
    if (!commands)
        return hr;
    com::Ptr<ide::Command> command;
    attempt([&] {
        command = commands->AddNamedCommand(m_pAddInInstance, commandTexts::name, commandTexts::buttonText,
                                            commandTexts::tooltip, false, commandTexts::bitmap,
                                            ide::vsCommandStatusSupported | ide::vsCommandStatusEnabled);
    });
    if (!command)
        return hr;
    com::Ptr<ide::CommandBars> bars;
    hr = attempt([&] { bars = m_pDTE->CommandBars(); });
    if (!bars)
        return hr;
    com::Ptr<ide::CommandBar> tools;
    hr = attempt([&] { tools = bars->Item(commandTexts::bar); });
    if (!tools)
        return hr;
    return attempt([&] { command->AddControl(tools, commandTexts::barPosition); });
}

HRESULT Connect::OnDisconnection(long removeMode, com::SafeArray*) noexcept {
    if (removeMode != ide::DisconnectUserClosed && removeMode != ide::DisconnectHostShutdown)
        return S_OK;
    try {
        com::Ptr<ide::Commands> commands = m_pDTE ? m_pDTE->Commands() : nullptr;
        if (commands)
            if (com::Ptr<ide::Command> command = commands->Item(commandTexts::fullName, -1))
                command->Delete();
    } catch (...) {
        // A command that cannot be found or removed leaves nothing to do.
    }
    m_pDTE.reset();
    return S_OK;
}

HRESULT Connect::OnAddInsUpdate(com::SafeArray*) noexcept { return S_OK; }
HRESULT Connect::OnStartupComplete(com::SafeArray*) noexcept { return S_OK; }
HRESULT Connect::OnBeginShutdown(com::SafeArray*) noexcept { return S_OK; }

HRESULT Connect::QueryStatus(const char* commandName, long neededText, long* statusOption, com::Variant*) noexcept {
    if (neededText == ide::TextWantedNone && isFullCommandName(commandName)) {
        if (!statusOption)
            return E_POINTER;
        *statusOption = ide::vsCommandStatusSupported | ide::vsCommandStatusEnabled;
    }
    return S_OK;
}

HRESULT Connect::Exec(const char* commandName, long executeOption, com::Variant*, com::Variant*,
                      com::VARIANT_BOOL* handled) noexcept {
    if (!handled)
        return E_POINTER;
    *handled = com::VARIANT_FALSE;
    if (executeOption != ide::ExecDoDefault || !isFullCommandName(commandName))
        return S_OK;
    *handled = com::VARIANT_TRUE;
    // The user learns of any failure here in a box; none reaches the IDE.
    try {
        RunCommand();
    } catch (...) {
        reportFailure();
    }
    return S_OK;
}

void Connect::RunCommand() {
    CGeneratorDlg wizard(m_pDTE, nullptr);
    if (wizard.IsVCProject())
        wizard.doModal();  // what it answers says nothing the command needs
    else
        ui::MessageBoxA(nullptr, commandTexts::selectProject, commandTexts::caption, ui::MB_OK | ui::MB_ICONINFORMATION);
}

} // namespace addin
