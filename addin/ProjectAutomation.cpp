// The Visual C++ project automation of the wizard.
#include "ProjectAutomation.hpp"

#include <vector>

#include "GeneratorOptions.hpp"
#include "JavaClassName.hpp"
#include "ide/vcproject.h"

namespace projectConstants {
// Kept unquoted: configuredIncludeDirectories quotes them when writing and recognises an entry in
// either form.
const char* const includeFolders[3] = {"$(ZARIVIR71UDU)\\include", "$(JAVA_HOME)\\include",
                                       "$(JAVA_HOME)\\include\\win32"};
// Kept already quoted, as the linker list stores it; entries are compared with this exact text.
const char* const quotedLibraryFolder = "\"$(ZARIVIR71UDU)\\lib\\\"";
// The names by which each configuration's Tools collection is asked for the compiler and the
// linker.
const char* const compilerToolName = "VCCLCompilerTool";
const char* const linkerToolName = "VCLinkerTool";
} // namespace projectConstants

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// The entries of a folder list: split at every "," and ";", no empty entries.
std::vector<std::string> splitFolderList(const std::string& list) {
    // Example: "a;;b,c;" gives a, b and c. Spaces are not trimmed, so " b" stays an entry with its
    // leading space.
    std::vector<std::string> out;
    size_t start = 0;
    while (start < list.size()) {
        const size_t end = list.find_first_of(",;", start);
        const size_t stop = end == std::string::npos ? list.size() : end;
        if (stop > start)
            out.push_back(list.substr(start, stop - start));
        // When no separator remains, stop is the size, so start passes it and the loop ends.
        start = stop + 1;
    }
    return out;
}

// Puts a comma between parts and none at the ends; no parts give an empty string.
std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : ",") + p;
    return out;
}

} // namespace

// Calling it again on its own output gives the same text, because the three folders are dropped
// from current before being put back at the front. Example: current "C:\x;$(JAVA_HOME)\include"
// gives the three quoted folders, then "C:\x" quoted.
std::string configuredIncludeDirectories(const std::string& current) {
    std::vector<std::string> result;
    for (const char* folder : projectConstants::includeFolders)
        result.push_back(quoted(folder));
    if (current.empty())
        return join(result);
    for (std::string entry : splitFolderList(current)) {
        bool ours = false;
        for (const char* folder : projectConstants::includeFolders)
            ours = ours || entry == folder || entry == quoted(folder);
        if (ours)
            continue;
        // splitFolderList gives no empty entries, so front and back exist; each end gets a quote
        // only if it lacks one.
        if (entry.front() != '"')
            entry.insert(entry.begin(), '"');
        if (entry.back() != '"')
            entry.push_back('"');
        result.push_back(entry);
    }
    return join(result);
}

std::string configuredLibraryDirectories(const std::string& current) {
    std::vector<std::string> result;
    for (const std::string& entry : splitFolderList(current))
        if (entry != projectConstants::quotedLibraryFolder)
            result.push_back(entry);
    // The folder always ends the list exactly once, whatever current held.
    result.push_back(projectConstants::quotedLibraryFolder);
    return join(result);
}

// Example: "C:\p\a.b\proj.vcproj" gives "C:\p\a.b\proj", while "C:\p\a.b\proj" comes back
// unchanged because its last dot lies before the last separator.
std::string projectPathOf(const std::string& projectFile) {
    const size_t dot = projectFile.rfind('.');
    const size_t separator = projectFile.find_last_of("/\\");
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator))
        return projectFile;
    return projectFile.substr(0, dot);
}

// The active project and the project path start empty and are filled on first use.
ProjectAutomation::ProjectAutomation(ide::Ptr<ide::DTE> dte) : dte_(std::move(dte)) {}

// Only the first of the IDE's active solution projects is taken, and only once: later calls reuse
// activeProject_ even if the IDE's active project has changed.
std::string ProjectAutomation::GetActiveProjectKind() {
    if (!dte_)
        return std::string();
    try {
        if (!activeProject_) {
            const std::vector<ide::Ptr<ide::Project>> projects = dte_->ActiveSolutionProjects();
            if (!projects.empty())
                activeProject_ = projects.front();
        }
        return activeProject_ ? activeProject_->Kind() : std::string();
    } catch (...) {
        // Whatever goes wrong, the answer is "no project of a known kind".
        return std::string();
    }
}

// activeProject_ is set only by GetActiveProjectKind, so a path is found only after that has run.
// An empty result is not kept, so a later call tries again.
std::string ProjectAutomation::GetProjectPath() {
    if (!projectPath_.empty())
        return projectPath_;
    if (dte_ && activeProject_ && dte_->Solution()->Projects()->Count() > 0) {
        const std::string file = activeProject_->FileName();
        if (!file.empty())
            projectPath_ = projectPathOf(file);
    }
    return projectPath_;
}

bool ProjectAutomation::IsVCProject() {
    if (GetActiveProjectKind() != ide::kinds::vcProject)
        return false;
    // From here on, IDE errors are not caught and reach the caller.
    const std::string configurationName = dte_->Solution()->SolutionBuild()->ActiveConfiguration()->Name();
    ide::Ptr<ide::VCProject> project = com::dynamicCast<ide::VCProject>(activeProject_->Object());
    if (!project)
        throw com::Error(com::E_NOINTERFACE, "The project has no Visual C++ project engine.");
    ide::Ptr<ide::VCConfigurations> configurations = project->Configurations();
    // A project with no configurations counts as a Visual C++ project.
    if (configurations->Count() == 0)
        return true;
    // The configuration is picked by the name of the solution's active configuration.
    ide::Ptr<ide::VCCLCompilerTool> compiler = com::dynamicCast<ide::VCCLCompilerTool>(
        configurations->Item(configurationName)->Tools()->Item(projectConstants::compilerToolName));
    // A configuration without a compiler compiles nothing, managed code neither.
    return !compiler || compiler->CompileAsManaged() != ide::managedAssembly;
}

void ProjectAutomation::RemoveGeneratedItems(const ide::Ptr<ide::ProjectItems>& items, const std::string& suffix,
                                             const ClassNameSet& lastBuildClasses,
                                             const ClassNameSet& lastBuildInterfaces) {
    // The file names the last build gave its classes: an item is matched by name, so that a
    // class whose name holds '_' is found as well as one whose name does not.
    std::set<std::string> built;
    // Each class and interface name gives two file names, one per extension.
    for (const ClassNameSet* names : {&lastBuildClasses, &lastBuildInterfaces})
        for (const std::string& name : *names)
            for (const char* extension : {".h", ".cpp"})
                built.insert(JavaClassName(name).fileName(suffix, extension));
    removeItemsNamed(items, built);
}

void ProjectAutomation::removeItemsNamed(const ide::Ptr<ide::ProjectItems>& items, const std::set<std::string>& built) {
    // From the last item down, so that a removal does not move the items still to come.
    for (long index = items->Count(); index >= 1; --index) {
        ide::Ptr<ide::ProjectItem> item = items->Item(index);
        if (item->Kind() == ide::kinds::virtualFolder)
            removeItemsNamed(item->ProjectItems(), built);
        const std::string name = item->Name();
        if (name == defProxiesHeaderName || name == defProxiesSourceName) {
            // A failed removal of these two shared files is not caught and reaches the caller,
            // unlike the class files below.
            item->Remove();
            continue;
        }
        if (built.count(name) == 0)
            continue;
        try {
            item->Remove();
        } catch (const com::Error&) {
            // The file simply stays in the project.
        }
    }
}

// Every configuration gets the same compiler settings. Its current include and library lists are
// read and merged rather than replaced, so the user's own folders stay.
void ProjectAutomation::ConfigureProject(const ide::Ptr<ide::Project>& project) {
    ide::Ptr<ide::VCProject> engine = com::dynamicCast<ide::VCProject>(project->Object());
    if (!engine)
        throw com::Error(com::E_NOINTERFACE, "The project has no Visual C++ project engine.");
    ide::Ptr<ide::VCConfigurations> configurations = engine->Configurations();
    for (long index = 1; index <= configurations->Count(); ++index) {
        ide::Ptr<ide::VCTools> tools = configurations->Item(index)->Tools();
        // A configuration lacks a tool when it does not take that step (a static library does
        // not link, a utility does not compile): that step is left out.
        if (auto compiler = com::dynamicCast<ide::VCCLCompilerTool>(tools->Item(projectConstants::compilerToolName))) {
            compiler->setTreatWChar_tAsBuiltInType(false);
            compiler->setCompileAs(ide::compileAsCPlusPlus);
            compiler->setExceptionHandling(true);
            compiler->setCompileAsManaged(ide::managedNotSet);
            compiler->setAdditionalIncludeDirectories(
                configuredIncludeDirectories(compiler->AdditionalIncludeDirectories()));
        }
        if (auto linker = com::dynamicCast<ide::VCLinkerTool>(tools->Item(projectConstants::linkerToolName)))
            linker->setAdditionalLibraryDirectories(configuredLibraryDirectories(linker->AdditionalLibraryDirectories()));
    }
}

ide::Ptr<ide::ProjectItem> ProjectAutomation::FindProjectFilter(const ide::Ptr<ide::ProjectItems>& items,
                                                                const std::string& name) {
    ide::Ptr<ide::ProjectItem> found;
    for (long index = 1; index <= items->Count(); ++index) {
        ide::Ptr<ide::ProjectItem> item = items->Item(index);
        if (item->Kind() == ide::kinds::virtualFolder && item->Name() == name)
            found = item;
    }
    return found;
}
