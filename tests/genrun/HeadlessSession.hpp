// One "Generate" of the wizard without a window, as the IDE and the wizard would drive it:
// open the project, check it is a Visual C++ project, read its settings file, rebuild the
// class path and work out each class's facts as the wizard's workers do, run the generation,
// then save the project as the IDE does when the user saves.
#pragma once
#include <string>
#include <vector>

#include "ui/msgbox.h"

namespace genruntest {

struct SessionResult {
    bool visualCpp = false;
    std::vector<std::string> events;               // what the run showed, as the recorder saw it
    std::vector<ui::MessageBoxRecord> boxes;       // every box of the session
};

// projectFile: a .vcproj with its .jniprj beside it; javaHome: the JDK to build against.
SessionResult generateProject(const std::string& projectFile, const std::string& javaHome);

} // namespace genruntest
