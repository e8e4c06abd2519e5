// The host's side of the automation model: what the program standing in for the IDE (and a
// test) uses to open project files into a solution, choose the active project and
// configuration, hand the add-in its automation root, and save when the user would.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ide/automation.h"

namespace ide {

namespace detail {
struct WorkspaceState;
}

class Workspace {
public:
    Workspace();
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // Reads a project file into the solution (a relative path is taken from the working
    // folder; the project keeps the full path). A Visual C++ project file (format 7.x) gives a
    // Visual C++ project; any other well-formed project file gives a project of its own kind
    // without a project engine. The first project opened becomes the active one, and its
    // first configuration's name the solution's active configuration. Throws com::Error
    // describing what is wrong, and where, for a file that cannot be read or understood.
    Ptr<Project> openProject(const std::string& path);

    void setActiveProject(const Ptr<Project>& project);
    // Makes no project active.
    void clearActiveProjects();
    void setActiveConfiguration(const std::string& name);

    // The add-in object the IDE hands to an add-in it loads.
    Ptr<AddIn> createAddIn(const std::string& progId, const std::string& name);

    Ptr<DTE> dte() const;

    // True when a project has changes that are not saved.
    bool modified() const;
    // Saves every project with unsaved changes; throws com::Error when one cannot be written
    // (that file is left as it was).
    void saveAll();

private:
    std::shared_ptr<detail::WorkspaceState> state_;
};

} // namespace ide
