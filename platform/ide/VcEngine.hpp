// The Visual C++ project engine's objects over one project file.
#pragma once
#include "ProjectFile.hpp"
#include "ide/vcproject.h"

namespace ide::detail {

Ptr<VCProject> makeVCProject(const ProjectFilePtr& file);

} // namespace ide::detail
