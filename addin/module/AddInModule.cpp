// The module object and its object map.
#include "AddInModule.hpp"

#include "Connect.hpp"
#include "WizardResources.hpp"

namespace addin {

namespace {
// Built when the library is loaded, destroyed when it is unloaded.
CAddInModule theModule;
} // namespace

CAddInModule::CAddInModule()
    : com::Module({com::ClassEntry{CLSID_Connect, &Connect::CreateInstance, &Connect::UpdateRegistry}},
                  com::TypeLibraryInfo{LIBID_AddIn, 1, 0, typeLibraryHelp}) {
    // The script uses only MODULE; APPID is offered as servers of this kind offer it.
    AddReplacement("APPID", "");
}

CAddInModule::~CAddInModule() { wizardResources::unregisterAll(); }

CAddInModule& addInModule() { return theModule; }

} // namespace addin
