// The IDE's automation model as the add-in sees it: the root object, the solution with its
// active projects and configuration, projects and their items, and the named commands with
// the command bars that show them. Objects are held by com::Ptr; a failed call throws
// com::Error with a description. Everything runs on the IDE's user-interface thread.
#pragma once
#include <string>
#include <vector>

#include "com/error.h"
#include "com/ptr.h"

namespace ide {

using com::Ptr;

// Kinds of projects and project items, GUID texts as the IDE gives them (compared exactly).
namespace kinds {
inline const std::string vcProject = "{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}";
inline const std::string csharpProject = "{FAE04EC0-301F-11D3-BF4B-00C04F79EFBC}";
inline const std::string vbProject = "{F184B08F-C81C-45F6-A57F-5ABD9991F28F}";
inline const std::string miscProject = "{66A2671D-8FB5-11D2-AA7E-00C04F688DDE}";
inline const std::string physicalFile = "{6BB5F8EE-4483-11D3-8BCF-00C04F8EC28C}";
inline const std::string virtualFolder = "{6BB5F8F0-4483-11D3-8BCF-00C04F8EC28C}";
} // namespace kinds

class ProjectItems;

class ProjectItem : public virtual com::RefCounted {
public:
    virtual std::string Kind() = 0;
    // A file's name without its folder, or a virtual folder's name.
    virtual std::string Name() = 0;
    // The full path of a file on disk (empty for a virtual folder).
    virtual std::string FileName() = 0;
    // The items below a virtual folder; empty for a file.
    virtual Ptr<ide::ProjectItems> ProjectItems() = 0;
    // Takes the item (a folder with everything in it) out of the project; files stay on disk.
    virtual void Remove() = 0;
};

class ProjectItems : public virtual com::RefCounted {
public:
    virtual long Count() = 0;
    // 1-based; an index out of range throws.
    virtual Ptr<ProjectItem> Item(long index) = 0;
    // Adds an existing file (full path) to the project: into the first top-level virtual folder
    // whose extension list names the file's extension, else at the top level. Throws when
    // the file does not exist or is in the project already.
    virtual Ptr<ProjectItem> AddFromFile(const std::string& path) = 0;
};

class Project : public virtual com::RefCounted {
public:
    virtual std::string Kind() = 0;
    virtual std::string Name() = 0;
    // The full path of the project file.
    virtual std::string FileName() = 0;
    // The project engine's object behind the project: a VCProject (ide/vcproject.h) for a
    // Visual C++ project, empty for other kinds.
    virtual Ptr<com::RefCounted> Object() = 0;
    virtual Ptr<ide::ProjectItems> ProjectItems() = 0;
    // False while the project has changes that are not saved.
    virtual bool Saved() = 0;
    // Writes the project file (atomically).
    virtual void Save() = 0;
};

class Projects : public virtual com::RefCounted {
public:
    virtual long Count() = 0;
    virtual Ptr<Project> Item(long index) = 0;
};

class SolutionConfiguration : public virtual com::RefCounted {
public:
    virtual std::string Name() = 0;
};

class SolutionBuild : public virtual com::RefCounted {
public:
    virtual Ptr<SolutionConfiguration> ActiveConfiguration() = 0;
};

class Solution : public virtual com::RefCounted {
public:
    virtual Ptr<ide::Projects> Projects() = 0;
    virtual Ptr<ide::SolutionBuild> SolutionBuild() = 0;
};

// The add-in as the IDE knows it.
class AddIn : public virtual com::RefCounted {
public:
    virtual std::string ProgID() = 0;
    virtual std::string Name() = 0;
};

class Command;

class CommandBarControl : public virtual com::RefCounted {
public:
    virtual std::string Caption() = 0;
    // The full name of the command the control runs.
    virtual std::string CommandName() = 0;
};

class CommandBar : public virtual com::RefCounted {
public:
    virtual std::string Name() = 0;
    // The bar's controls in position order (position 1 first).
    virtual std::vector<Ptr<CommandBarControl>> Controls() = 0;
};

class CommandBars : public virtual com::RefCounted {
public:
    // A bar by name ("Tools", "Menu Bar", "Standard"); throws for an unknown name.
    virtual Ptr<CommandBar> Item(const std::string& name) = 0;
};

// Command status flags.
inline constexpr int vsCommandStatusSupported = 1;
inline constexpr int vsCommandStatusEnabled = 2;

class Command : public virtual com::RefCounted {
public:
    // The full name: the add-in's ProgID, ".", the name given to AddNamedCommand.
    virtual std::string Name() = 0;
    virtual std::string ButtonText() = 0;
    virtual std::string Tooltip() = 0;
    virtual long Bitmap() = 0;
    // Places a control for the command on bar at position (1-based; past the end appends).
    virtual Ptr<CommandBarControl> AddControl(const Ptr<CommandBar>& bar, long position) = 0;
    // Removes the command and its controls from the IDE.
    virtual void Delete() = 0;
};

class Commands : public virtual com::RefCounted {
public:
    virtual long Count() = 0;
    // The command of that full name (compared without regard to case); id is not used.
    // Throws when there is none.
    virtual Ptr<Command> Item(const std::string& name, long id = -1) = 0;
    // Adds the command addIn's ProgID + "." + name. Throws when a command of that full name
    // exists already.
    virtual Ptr<Command> AddNamedCommand(const Ptr<AddIn>& addIn, const std::string& name,
                                         const std::string& buttonText, const std::string& tooltip,
                                         bool msoButton, long bitmap, int status) = 0;
};

// The automation root.
class DTE : public virtual com::RefCounted {
public:
    // The projects the user works on; the first is the one selected.
    virtual std::vector<Ptr<Project>> ActiveSolutionProjects() = 0;
    virtual Ptr<ide::Solution> Solution() = 0;
    virtual Ptr<ide::Commands> Commands() = 0;
    virtual Ptr<ide::CommandBars> CommandBars() = 0;
};

} // namespace ide
