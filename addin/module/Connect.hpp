// The add-in object Connect: the IDE connects it (it then adds the command "Generate JNI
// Code" at the head of the "Tools" bar), asks it whether the command can run, runs the command
// (the generator wizard for the active Visual C++ project) and disconnects it.
#pragma once
#include "com/object.h"
#include "com/registrar.h"
#include "ide/extensibility.h"

namespace addin {

namespace commandTexts {
inline constexpr const char* name = "NUVIX_DarovUZ7EDO";
// The name the IDE knows the command by; compared without regard to case.
inline constexpr const char* fullName = "NUVIX_DarovUZ7EDO.connect.NUVIX_DarovUZ7EDO";
inline constexpr const char* buttonText = "Generate JNI Code";
inline constexpr const char* tooltip = "Executes the command for NUVIX Tool";
inline constexpr long bitmap = 202;
inline constexpr const char* bar = "Tools";
inline constexpr long barPosition = 1;
inline constexpr const char* selectProject = "Before generating JNI wrappers select C++ Project.";
inline constexpr const char* caption = "Nuvix JNI Add-In";
inline constexpr const char* errorCaption = "NUVIX Add-In Error";
} // namespace commandTexts

class Connect final : public com::Implements<Connect, ide::IDTExtensibility2, ide::IDTCommandTarget> {
public:
    // The class factory's work: a new Connect, holding module locked while it lives, queried
    // for iid.
    static com::HRESULT CreateInstance(com::Module& module, com::IUnknown* outer, const com::IID& iid,
                                       void** object);
    // The registration hook: runs the class's registry script in the given direction.
    static com::HRESULT UpdateRegistry(com::Module& module, bool registering);
    static com::RegistryScript RegistryScript();

    // IDTExtensibility2
    com::HRESULT OnConnection(com::IUnknown* application, long connectMode, com::IUnknown* addInInstance,
                              com::SafeArray* custom) noexcept override;
    com::HRESULT OnDisconnection(long removeMode, com::SafeArray* custom) noexcept override;
    com::HRESULT OnAddInsUpdate(com::SafeArray* custom) noexcept override;
    com::HRESULT OnStartupComplete(com::SafeArray* custom) noexcept override;
    com::HRESULT OnBeginShutdown(com::SafeArray* custom) noexcept override;

    // IDTCommandTarget
    com::HRESULT QueryStatus(const char* commandName, long neededText, long* statusOption,
                             com::Variant* commandText) noexcept override;
    com::HRESULT Exec(const char* commandName, long executeOption, com::Variant* variantIn, com::Variant* variantOut,
                      com::VARIANT_BOOL* handled) noexcept override;

private:
    explicit Connect(com::Module& module);
    ~Connect() override;

    com::HRESULT AddCommand();
    void RunCommand();

    com::ModuleLock lock_;
    com::Ptr<ide::DTE> m_pDTE;
    com::Ptr<ide::AddIn> m_pAddInInstance;
};

} // namespace addin
