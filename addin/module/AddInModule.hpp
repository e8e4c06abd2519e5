// The add-in library's module: the process-wide module object that lives from the library's
// loading to its unloading, with its lock count, its one creatable class Connect and the
// identifiers the registry knows the add-in by (AddInIds.hpp).
#pragma once
#include "AddInIds.hpp"
#include "com/module.h"

namespace addin {

class CAddInModule : public com::Module {
public:
    CAddInModule();
    // The add-in's resources go with the library, as a library's own resources do.
    ~CAddInModule();
};

// The module of this library.
CAddInModule& addInModule();

} // namespace addin
