// What the IDE and an add-in it loads say to each other: the two interfaces an add-in object
// implements (connection events, and the status and execution of its commands), the modes
// and options they are called with, and the objects the IDE hands over on connection, which
// the add-in queries for the automation root and for its own AddIn. Text is UTF-8.
#pragma once
#include "com/object.h"
#include "com/unknown.h"
#include "com/variant.h"
#include "ide/automation.h"

namespace com {
template <>
struct InterfaceId<ide::DTE> {
    static constexpr IID value = guid("36A4F6B0-9B73-4E50-85FE-B034ABD9B4B5");
};
template <>
struct InterfaceId<ide::AddIn> {
    static constexpr IID value = guid("1E2FB0A6-6303-4E26-9B15-0043DE8B229F");
};
} // namespace com

namespace ide {

// Why the add-in is being connected.
enum ConnectMode : long {
    ConnectAfterStartup = 0,   // the user loaded it while the IDE runs
    ConnectStartup = 1,        // loaded as the IDE starts
    ConnectExternal = 2,
    ConnectCommandLine = 3,
    ConnectSolution = 4,
    ConnectUISetup = 5,        // first load after installation: commands and bars are set up
};

// Why it is being disconnected.
enum DisconnectMode : long {
    DisconnectHostShutdown = 0,
    DisconnectUserClosed = 1,
    DisconnectUISetupComplete = 2,
    DisconnectSolutionClosed = 3,
};

// What QueryStatus is asked to give besides the status.
enum CommandTextWanted : long { TextWantedNone = 0, TextWantedName = 1, TextWantedStatus = 2 };

// How Exec is asked to run a command.
enum CommandExecOption : long {
    ExecDoDefault = 0,
    ExecPromptUser = 1,
    ExecDoNotPromptUser = 2,
    ExecShowHelp = 3,
};

// The connection events of an add-in object.
class IDTExtensibility2 : public com::IUnknown {
public:
    static constexpr com::IID interfaceId = com::guid("DB54243F-AE6A-4F9F-83B1-E19FCB7CCDB6");

    // application answers a query for DTE, addInInstance one for AddIn.
    virtual com::HRESULT OnConnection(com::IUnknown* application, long connectMode, com::IUnknown* addInInstance,
                                      com::SafeArray* custom) noexcept = 0;
    virtual com::HRESULT OnDisconnection(long removeMode, com::SafeArray* custom) noexcept = 0;
    virtual com::HRESULT OnAddInsUpdate(com::SafeArray* custom) noexcept = 0;
    virtual com::HRESULT OnStartupComplete(com::SafeArray* custom) noexcept = 0;
    virtual com::HRESULT OnBeginShutdown(com::SafeArray* custom) noexcept = 0;

protected:
    ~IDTExtensibility2() = default;
};

// The commands an add-in added: whether they can run now, and running them.
class IDTCommandTarget : public com::IUnknown {
public:
    static constexpr com::IID interfaceId = com::guid("080EFD24-A13B-4A22-BACA-6EBDA1F3F817");

    // commandName is the full name; statusOption gets vsCommandStatus flags.
    virtual com::HRESULT QueryStatus(const char* commandName, long neededText, long* statusOption,
                                     com::Variant* commandText) noexcept = 0;
    virtual com::HRESULT Exec(const char* commandName, long executeOption, com::Variant* variantIn,
                              com::Variant* variantOut, com::VARIANT_BOOL* handled) noexcept = 0;

protected:
    ~IDTCommandTarget() = default;
};

// An object the IDE hands to OnConnection: it answers a query for T (and IUnknown) with the
// automation object it holds.
template <class T>
class Handed final : public com::Implements<Handed<T>, com::IUnknown> {
public:
    static com::Ptr<com::IUnknown> make(Ptr<T> object) { return com::Ptr<com::IUnknown>(new Handed(std::move(object))); }

    com::HRESULT QueryInterface(const com::IID& iid, void** out) noexcept override {
        if (!out || iid != com::uuidof<T>() || !object_)
            return com::Implements<Handed<T>, com::IUnknown>::QueryInterface(iid, out);
        object_->AddRef();
        *out = object_.get();
        return com::S_OK;
    }

private:
    explicit Handed(Ptr<T> object) : object_(std::move(object)) {}
    ~Handed() override = default;

    Ptr<T> object_;
};

} // namespace ide
