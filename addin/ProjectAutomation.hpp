// The wizard's conversations with the IDE about the active Visual C++ project: which project
// it is and of what kind, the project file's path, taking the previous run's generated files
// out of the project, and setting up every configuration for the generated code (compiler
// options, the include folders of the runtime library and the JDK, the runtime library's
// folder for the linker). Runs on the user-interface thread.
#pragma once
#include <set>
#include <string>

#include "SettingsRecords.hpp"
#include "ide/automation.h"

namespace projectConstants {
// Folder texts as the project file keeps them: Windows data, with the IDE's build macros.
extern const char* const includeFolders[3];        // "$(ZARIVIR71UDU)\include", ...
extern const char* const quotedLibraryFolder;      // "\"$(ZARIVIR71UDU)\lib\\\""
extern const char* const compilerToolName;         // "VCCLCompilerTool"
extern const char* const linkerToolName;           // "VCLinkerTool"
} // namespace projectConstants

// The include list of a configuration after ConfigureProject: the three quoted folders of the
// runtime library and the JDK first, then the other entries of current (split at "," and ";")
// quoted, with every plain or quoted form of the three dropped; joined by ",".
std::string configuredIncludeDirectories(const std::string& current);
// The library list after ConfigureProject: the entries of current that differ from the quoted
// runtime library folder, then that folder; joined by ",".
std::string configuredLibraryDirectories(const std::string& current);
// The project path of a project file: the path without its extension. Only a '.' after the
// last folder separator starts an extension, so a dotted folder keeps its name.
std::string projectPathOf(const std::string& projectFile);

class ProjectAutomation {
public:
    explicit ProjectAutomation(ide::Ptr<ide::DTE> dte);

    // The kind of the active project (found on first use); empty without an IDE object, without
    // an active project, or on any error.
    std::string GetActiveProjectKind();
    // The project file's path without its extension, worked out once; empty without a project.
    // IDE errors reach the caller as com::Error.
    std::string GetProjectPath();
    // Whether the active project is a Visual C++ project whose configuration named like the
    // solution's active configuration does not compile to managed code.
    bool IsVCProject();
    // Takes the previous run's generated files out of the project: "defproxies.h",
    // "defproxies.cpp", and every file named after a class of either last-build list followed
    // by suffix and ".h" or ".cpp", at any depth of virtual folders. A failed removal of such a
    // class file is ignored; any other IDE error reaches the caller.
    void RemoveGeneratedItems(const ide::Ptr<ide::ProjectItems>& items, const std::string& suffix,
                              const ClassNameSet& lastBuildClasses, const ClassNameSet& lastBuildInterfaces);
    // Sets up every configuration of project: compiler options, include folders and, where the
    // configuration links, the library folder. IDE errors reach the caller.
    static void ConfigureProject(const ide::Ptr<ide::Project>& project);
    // The virtual folder named name among the items of that one level (the last such), or empty.
    static ide::Ptr<ide::ProjectItem> FindProjectFilter(const ide::Ptr<ide::ProjectItems>& items,
                                                        const std::string& name = "JNIHelpers");

    const ide::Ptr<ide::DTE>& dte() const { return dte_; }
    // The project found by GetActiveProjectKind; empty until then.
    const ide::Ptr<ide::Project>& activeProject() const { return activeProject_; }

private:
    // Removes the shared files and every item whose name is in built, at any depth.
    void removeItemsNamed(const ide::Ptr<ide::ProjectItems>& items, const std::set<std::string>& built);

    ide::Ptr<ide::DTE> dte_;
    ide::Ptr<ide::Project> activeProject_;
    std::string projectPath_;
};
