// The IDE around the projects: the solution, the active projects and configuration, named
// commands and command bars, and the workspace through which the host drives them.
#include "ide/workspace.h"

#include <algorithm>
#include <cctype>

#include "ProjectModel.hpp"
#include "VcEngine.hpp"

namespace ide {

namespace {

// Compares byte by byte, ignoring ASCII case, and only when the lengths are equal, so "tools"
// matches "Tools" but "Tool" does not. Command and command bar lookups use it, so their names are
// unique and found regardless of case.
bool sameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A control keeps copies of the command's button text and full name taken when it was added;
// Delete later finds a command's controls by that name.
class ControlImpl : public CommandBarControl {
public:
    ControlImpl(std::string caption, std::string command) : caption_(std::move(caption)), command_(std::move(command)) {}
    std::string Caption() override { return caption_; }
    std::string CommandName() override { return command_; }

private:
    std::string caption_;
    std::string command_;
};

// The controls vector is public so that commands can insert and remove their controls directly;
// Controls() hands out a copy, so callers cannot change the bar through it.
class BarImpl : public CommandBar {
public:
    explicit BarImpl(std::string name) : name_(std::move(name)) {}
    std::string Name() override { return name_; }
    std::vector<Ptr<CommandBarControl>> Controls() override { return controls; }

    std::vector<Ptr<CommandBarControl>> controls;

private:
    std::string name_;
};

class CommandImpl;

} // namespace

// One state shared by every object the workspace hands out. files and projects grow together in
// opening order. active is what ActiveSolutionProjects returns. configurationChosen keeps a later
// openProject from replacing a configuration already set. The three bars exist from the start, and
// the code here adds none.
struct detail::WorkspaceState {
    std::vector<detail::ProjectFilePtr> files;
    std::vector<Ptr<Project>> projects;
    std::vector<Ptr<Project>> active;
    std::string activeConfiguration = "Debug";
    bool configurationChosen = false;
    std::vector<Ptr<Command>> commands;
    std::vector<Ptr<BarImpl>> bars{Ptr<BarImpl>(new BarImpl("Menu Bar")), Ptr<BarImpl>(new BarImpl("Standard")),
                                   Ptr<BarImpl>(new BarImpl("Tools"))};
};

namespace {

using StatePtr = std::shared_ptr<detail::WorkspaceState>;

// A command holds the state only weakly because the state's command list holds the command; a
// strong pointer both ways would keep both alive forever.
class CommandImpl : public Command {
public:
    CommandImpl(std::weak_ptr<detail::WorkspaceState> state, std::string name, std::string text, std::string tooltip,
                long bitmap)
        : state_(std::move(state)), name_(std::move(name)), text_(std::move(text)), tooltip_(std::move(tooltip)),
          bitmap_(bitmap) {}

    std::string Name() override { return name_; }
    std::string ButtonText() override { return text_; }
    std::string Tooltip() override { return tooltip_; }
    long Bitmap() override { return bitmap_; }

    // The position is 1-based and clamped. With 3 controls, position 10 gives at = min(9, 3) = 3,
    // which appends, and position 0 or below inserts at the front.
    Ptr<CommandBarControl> AddControl(const Ptr<CommandBar>& bar, long position) override {
        // Used so that the call fails once the workspace state is gone.
        StatePtr state = live();
        // Only the bars created in the workspace state are BarImpl, so a null or foreign bar fails
        // here before anything is inserted.
        auto* target = dynamic_cast<BarImpl*>(bar.get());
        if (!target)
            detail::fail(com::E_INVALIDARG, "No command bar was given.");
        Ptr<CommandBarControl> control(new ControlImpl(text_, name_));
        auto& controls = target->controls;
        const size_t at = position < 1 ? 0 : std::min(static_cast<size_t>(position - 1), controls.size());
        controls.insert(controls.begin() + static_cast<std::ptrdiff_t>(at), control);
        return control;
    }

    // Removes this command from the list by identity, then removes every control on every bar
    // whose command name matches this one, ignoring case.
    void Delete() override {
        StatePtr state = live();
        auto& commands = state->commands;
        commands.erase(std::remove_if(commands.begin(), commands.end(),
                                      [this](const Ptr<Command>& c) { return c.get() == this; }),
                       commands.end());
        for (const Ptr<BarImpl>& bar : state->bars)
            bar->controls.erase(std::remove_if(bar->controls.begin(), bar->controls.end(),
                                               [this](const Ptr<CommandBarControl>& c) {
                                                   return sameText(c->CommandName(), name_);
                                               }),
                                bar->controls.end());
    }

private:
    // The lock succeeds while the Workspace or any object holding the state strongly (DTE,
    // Commands, Solution and the like) is alive; after that every command call fails.
    StatePtr live() {
        StatePtr state = state_.lock();
        if (!state)
            detail::fail(com::E_FAIL, "The IDE has closed.");
        return state;
    }

    std::weak_ptr<detail::WorkspaceState> state_;
    std::string name_, text_, tooltip_;
    long bitmap_;
};

class CommandsImpl : public Commands {
public:
    explicit CommandsImpl(StatePtr state) : state_(std::move(state)) {}

    long Count() override { return static_cast<long>(state_->commands.size()); }
    // The second argument is ignored. fail never returns, so no return follows the loop.
    Ptr<Command> Item(const std::string& name, long) override {
        for (const Ptr<Command>& c : state_->commands)
            if (sameText(c->Name(), name))
                return c;
        detail::fail(com::E_INVALIDARG, "There is no command named " + name + ".");
    }
    // The full name is the add-in's ProgID, a dot, and the given name; a name containing a dot is
    // refused. For example, ProgID "Sample.Connect" and name "Run" give "Sample.Connect.Run". The
    // duplicate check compares full names without regard to case. The bool and last int arguments
    // are ignored.
    Ptr<Command> AddNamedCommand(const Ptr<AddIn>& addIn, const std::string& name, const std::string& buttonText,
                                 const std::string& tooltip, bool, long bitmap, int) override {
        if (!addIn)
            detail::fail(com::E_INVALIDARG, "A named command needs its add-in.");
        if (name.empty() || name.find('.') != std::string::npos)
            detail::fail(com::E_INVALIDARG, "\"" + name + "\" is not a command name.");
        const std::string full = addIn->ProgID() + "." + name;
        for (const Ptr<Command>& c : state_->commands)
            if (sameText(c->Name(), full))
                detail::fail(com::E_INVALIDARG, "The command " + full + " exists already.");
        // The strong state pointer converts to the weak pointer the command keeps.
        Ptr<Command> command(new CommandImpl(state_, full, buttonText, tooltip, bitmap));
        state_->commands.push_back(command);
        return command;
    }

private:
    StatePtr state_;
};

class CommandBarsImpl : public CommandBars {
public:
    explicit CommandBarsImpl(StatePtr state) : state_(std::move(state)) {}
    // Matches any case, so "menu bar" returns "Menu Bar".
    Ptr<CommandBar> Item(const std::string& name) override {
        for (const Ptr<BarImpl>& bar : state_->bars)
            if (sameText(bar->Name(), name))
                return bar;
        detail::fail(com::E_INVALIDARG, "There is no command bar named " + name + ".");
    }

private:
    StatePtr state_;
};

class ProjectsImpl : public Projects {
public:
    explicit ProjectsImpl(StatePtr state) : state_(std::move(state)) {}
    long Count() override { return static_cast<long>(state_->projects.size()); }
    // The index is 1-based, as in the automation model.
    Ptr<Project> Item(long index) override {
        if (index < 1 || index > Count())
            detail::fail(com::DISP_E_BADINDEX, "There is no project " + std::to_string(index) + ".");
        return state_->projects[static_cast<size_t>(index - 1)];
    }

private:
    StatePtr state_;
};

class ConfigurationImpl : public SolutionConfiguration {
public:
    explicit ConfigurationImpl(std::string name) : name_(std::move(name)) {}
    std::string Name() override { return name_; }

private:
    std::string name_;
};

class BuildImpl : public SolutionBuild {
public:
    explicit BuildImpl(StatePtr state) : state_(std::move(state)) {}
    // Each call makes a new object holding the name as it is now; a later change of configuration
    // does not show in objects already handed out.
    Ptr<SolutionConfiguration> ActiveConfiguration() override {
        return Ptr<SolutionConfiguration>(new ConfigurationImpl(state_->activeConfiguration));
    }

private:
    StatePtr state_;
};

class SolutionImpl : public Solution {
public:
    explicit SolutionImpl(StatePtr state) : state_(std::move(state)) {}
    Ptr<ide::Projects> Projects() override { return Ptr<ide::Projects>(new ProjectsImpl(state_)); }
    Ptr<ide::SolutionBuild> SolutionBuild() override { return Ptr<ide::SolutionBuild>(new BuildImpl(state_)); }

private:
    StatePtr state_;
};

class DteImpl : public DTE {
public:
    explicit DteImpl(StatePtr state) : state_(std::move(state)) {}
    // Returns a copy, so callers cannot change the active set through it.
    std::vector<Ptr<Project>> ActiveSolutionProjects() override { return state_->active; }
    Ptr<ide::Solution> Solution() override { return Ptr<ide::Solution>(new SolutionImpl(state_)); }
    Ptr<ide::Commands> Commands() override { return Ptr<ide::Commands>(new CommandsImpl(state_)); }
    Ptr<ide::CommandBars> CommandBars() override { return Ptr<ide::CommandBars>(new CommandBarsImpl(state_)); }

private:
    StatePtr state_;
};

class AddInImpl : public AddIn {
public:
    AddInImpl(std::string progId, std::string name) : progId_(std::move(progId)), name_(std::move(name)) {}
    std::string ProgID() override { return progId_; }
    std::string Name() override { return name_; }

private:
    std::string progId_, name_;
};

} // namespace

Workspace::Workspace() : state_(std::make_shared<detail::WorkspaceState>()) {}
Workspace::~Workspace() = default;

// ProjectFile::open throws before anything is recorded, so a file that fails to open leaves the
// workspace unchanged. The first project opened while nothing is active becomes the active one.
Ptr<Project> Workspace::openProject(const std::string& path) {
    detail::ProjectFilePtr file = detail::ProjectFile::open(path);
    Ptr<Project> project = detail::makeProject(file);
    state_->files.push_back(file);
    state_->projects.push_back(project);
    if (state_->active.empty())
        state_->active.push_back(project);
    // The first Visual C++ project with at least one configuration sets the active configuration
    // to the first configuration's name before "|", e.g. "Release|Win32" gives "Release". This
    // happens only if setActiveConfiguration has not run first.
    if (!state_->configurationChosen && file->isVisualCpp()) {
        // For a Visual C++ project, Object() returns makeVCProject's object, so the cast finds a
        // VCProject.
        Ptr<VCConfigurations> configurations = com::dynamicCast<VCProject>(project->Object())->Configurations();
        if (configurations->Count() > 0) {
            state_->activeConfiguration = configurations->Item(1)->ConfigurationName();
            state_->configurationChosen = true;
        }
    }
    return project;
}

// Replaces the active set; a null project leaves no project active.
void Workspace::setActiveProject(const Ptr<Project>& project) {
    state_->active.clear();
    if (project)
        state_->active.push_back(project);
}

void Workspace::clearActiveProjects() { state_->active.clear(); }

// Marks the choice as made, so projects opened later do not overwrite it.
void Workspace::setActiveConfiguration(const std::string& name) {
    state_->activeConfiguration = name;
    state_->configurationChosen = true;
}

Ptr<AddIn> Workspace::createAddIn(const std::string& progId, const std::string& name) {
    return Ptr<AddIn>(new AddInImpl(progId, name));
}

Ptr<DTE> Workspace::dte() const { return Ptr<DTE>(new DteImpl(state_)); }

// True when any open project file has unsaved changes.
bool Workspace::modified() const {
    return std::any_of(state_->files.begin(), state_->files.end(),
                       [](const detail::ProjectFilePtr& f) { return f->dirty; });
}

// Only dirty files are written; files without changes are left untouched on disk.
void Workspace::saveAll() {
    for (const detail::ProjectFilePtr& file : state_->files)
        if (file->dirty)
            file->save();
}

} // namespace ide
