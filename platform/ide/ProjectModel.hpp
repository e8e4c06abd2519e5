// Factories of the automation objects over one project file.
#pragma once
#include "ProjectFile.hpp"
#include "ide/automation.h"

namespace ide::detail {

Ptr<Project> makeProject(const ProjectFilePtr& file);

} // namespace ide::detail
