// The generation run.
#include "GenerationRun.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <map>
#include <new>
#include <set>

#include "GenerationJobs.hpp"
#include "GeneratorOptions.hpp"
#include "JavaClassName.hpp"
#include "ui/msgbox.h"

namespace generationTexts {
const char* const progress = "Wait, generating proxies...";
const char* const problems = "There are problems in generating of JNI wrappers! See ";
const char* const errorCaption = "NUVIX Error Message";
const char* const ideErrorCaption = "NUVIX Add-In Error";
const char* const logFile = logFileBaseName;
const char* const noJvmChecked = "no JVM is checked in Installed JVMs";
} // namespace generationTexts

namespace {

// Makes a generated file of the previous run writable and deletes it; a file that is not
// there is no error. A symbolic link is removed itself, its target left alone.
void deleteGeneratedFile(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return;
    if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))
        ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR);
    if (!S_ISDIR(st.st_mode))
        ::unlink(path.c_str());
}

// Lets the next run replace a generated file that the user made read-only, as deleting it
// first did; the file itself, with its time stamp, stays.
void makeWritable(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))
        ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR);
}

// The lines of the log a box shows when the log could not be written; the rest are counted.
constexpr std::size_t boxedLogLines = 5;

// The box sends the user to the log. When the log could not be written there, the box says
// why, and what the log would have said first: a full disk that stops the files stops the log
// too, and the reason must reach the user somewhere.
std::string problemsText(const std::string& folder, const GenerationResult& result) {
    struct stat st;
    const std::string log = folder + generationTexts::logFile;
    if (!result.logError.failed()) {
        if (::lstat(log.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
            return std::string(generationTexts::problems) + generationTexts::logFile;
        return "There are problems in generating of JNI wrappers! The report could not be written to " + log + ".";
    }
    std::string text = "There are problems in generating of JNI wrappers! The report could not be written to " + log +
                       ": " + result.logError.reason + ".";
    if (::lstat(log.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        text += " The " + std::string(generationTexts::logFile) + " there is an earlier run's.";
    const std::vector<std::string>& lines = result.logLines;
    for (std::size_t i = 0; i < lines.size() && i < boxedLogLines; ++i)
        text += "\n" + lines[i];
    if (lines.size() > boxedLogLines)
        text += "\n... and " + std::to_string(lines.size() - boxedLogLines) + " more.";
    return text;
}

void showError(win32::HWND owner, const std::string& text, const char* caption) {
    ui::MessageBoxA(owner, text.c_str(), caption, ui::MB_OK | ui::MB_ICONERROR);
}

std::string describe(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr)
        return "The generation stopped: out of memory.";
    if (const auto* com = dynamic_cast<const com::Error*>(&e))
        return com->description().empty() ? std::string(e.what()) : com->description();
    return e.what();
}

// Resets the progress bar however the generation ends.
class GenerationScope {
public:
    explicit GenerationScope(GenerationView& view) : view_(view) {}
    ~GenerationScope() {
        try {
            view_.setProgressPosition(0);
            view_.setProgressText(std::string());
        } catch (...) {
        }
    }
    GenerationScope(const GenerationScope&) = delete;
    GenerationScope& operator=(const GenerationScope&) = delete;

private:
    GenerationView& view_;
};

// Enables the controls again however the generation ends.
class DisabledControls {
public:
    explicit DisabledControls(GenerationView& view) : view_(view) {
        view_.disableControls();
        view_.enableClose(false);
    }
    ~DisabledControls() {
        try {
            view_.enableClose(true);
            view_.enableControls();
        } catch (...) {
        }
    }
    DisabledControls(const DisabledControls&) = delete;
    DisabledControls& operator=(const DisabledControls&) = delete;

private:
    GenerationView& view_;
};

} // namespace

bool isJavaBinaryName(const std::string& name) {
    if (name.empty())
        return false;
    bool segmentStart = true;
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '.') {
            if (segmentStart)
                return false;
            segmentStart = true;
            continue;
        }
        const bool letter = std::isalpha(c) || c == '_' || c == '$' || c >= 0x80;
        const bool digit = c >= '0' && c <= '9';
        if (!(letter || (digit && !segmentStart)))
            return false;
        segmentStart = false;
    }
    return !segmentStart;
}

std::string projectFolderOf(const std::string& projectPath) {
    const size_t separator = projectPath.find_last_of('/');
    if (separator == std::string::npos)
        return projectPath + "/";
    return projectPath.substr(0, separator + 1);
}

GenerationRun::GenerationRun(ProjectAutomation& automation, ProjectSettings& settings, GenerationView& view)
    : automation_(automation), settings_(settings), view_(view) {}

std::string GenerationRun::fileOf(const std::string& className, const ClassSettings& classSettings,
                                  const char* extension) {
    return JavaClassName(className).fileName(classSettings.bIsInterfaceIml ? nameStems::JNIImpl : nameStems::JNIProxy,
                                             extension);
}

std::string GenerationRun::projectFolder() {
    const std::string projectPath = automation_.GetProjectPath();
    return projectPath.empty() ? std::string() : projectFolderOf(projectPath);
}

void GenerationRun::OnGenerate() {
    try {
        // The folder is worked out once here and handed to the generation below.
        const std::string folder = projectFolder();
        const ide::Ptr<ide::Project> project = automation_.activeProject();
        if (!project || folder.empty())
            return;
        assert(folder.back() == '/');
        const ide::Ptr<ide::ProjectItems> items = project->ProjectItems();

        // The files this run will write are left in place (made writable), so that one whose
        // text does not change keeps its time stamp; what it does not write goes below.
        const std::set<std::string> planned = plannedFiles();
        for (const std::string& file : planned)
            makeWritable(folder + file);
        const PreviousFiles previous = forgetPreviousRun(items);

        if (settings_.selectedClasses.empty()) {
            removePreviousRun(folder, previous);
            view_.saveProjectSettings();
            return;
        }

        // The log is the run's: replaced whole at its end, or removed when it logs nothing.
        //
        // Writes and removals go in an order that leaves a project that builds wherever one of
        // them fails: "defproxies.h" includes every generated header, so it must never include
        // one that is not there, nor lose one that the user's sources still use.
        //  1. The run writes each class's new files beside them, replacing nothing yet. A class
        //     whose files cannot be written keeps its old ones, and the new "defproxies.h" still
        //     includes its old header.
        //  2. It writes the new shared files from what is pending and what is kept, also beside.
        //  3. Its commit replaces the files class by class (a class whose first file cannot be
        //     replaced keeps both old ones), and the shared files only once every class's are.
        //  4. Only once the new shared files are there does what they no longer include go:
        //     the previous run's files of classes no longer selected, and of classes that
        //     failed without keeping their files. While the old shared files stay, every file
        //     of the previous run stays with them, in the project and in the last-build lists,
        //     for the next run to remove.
        // A run stopped between two steps leaves the old shared files with all they include.
        runIn(folder);
        const std::vector<std::string> kept = deleteUnincludedPreviousFiles(folder, previous, planned);
        enterInProject(folder, items, previous, planned, kept);
        configureAndSave(project);
    } catch (const std::exception& e) {
        showError(view_.window(), describe(e), generationTexts::ideErrorCaption);
    } catch (...) {
        showError(view_.window(), "The generation stopped on an unexpected error.", generationTexts::ideErrorCaption);
    }
}

std::set<std::string> GenerationRun::plannedFiles() const {
    std::set<std::string> planned{defProxiesHeaderName, defProxiesSourceName};
    for (const auto& [name, classSettings] : settings_.selectedClasses)
        if (isJavaBinaryName(name))
            for (const char* extension : {".h", ".cpp"})
                planned.insert(fileOf(name, classSettings, extension));
    return planned;
}

GenerationRun::PreviousFiles GenerationRun::forgetPreviousRun(const ide::Ptr<ide::ProjectItems>& items) {
    // The names come from the settings file: only Java class names are turned into file names,
    // so that no other file can be reached.
    PreviousFiles previous;
    const auto previousFiles = [&](const ClassNameSet& names, const std::string& stem, bool implemented) {
        for (const std::string& name : names)
            if (isJavaBinaryName(name))
                for (const char* extension : {".h", ".cpp"})
                    previous.emplace(JavaClassName(name).fileName(stem, extension), PreviousFile{name, implemented});
    };
    previousFiles(settings_.lastBuildClasses, nameStems::JNIProxy, false);
    previousFiles(settings_.lastBuildInterfaces, nameStems::JNIImpl, true);
    automation_.RemoveGeneratedItems(items, nameStems::JNIProxy, settings_.lastBuildClasses,
                                     settings_.lastBuildInterfaces);
    automation_.RemoveGeneratedItems(items, nameStems::JNIImpl, settings_.lastBuildClasses,
                                     settings_.lastBuildInterfaces);
    settings_.lastBuildClasses.clear();
    settings_.lastBuildInterfaces.clear();
    return previous;
}

void GenerationRun::removePreviousRun(const std::string& folder, const PreviousFiles& previous) {
    // The shared files first, so that none is left including a header that is gone.
    for (const char* shared : {defProxiesHeaderName, defProxiesSourceName})
        deleteGeneratedFile(folder + shared);
    for (const auto& [file, owner] : previous)
        deleteGeneratedFile(folder + file);
    deleteGeneratedFile(folder + generationTexts::logFile);
}

std::vector<std::string> GenerationRun::deleteUnincludedPreviousFiles(const std::string& folder,
                                                                     const PreviousFiles& previous,
                                                                     const std::set<std::string>& planned) {
    const bool sharedReplaced = lastResult_.sharedFilesWritten;
    const auto nameOf = [](const std::string& path) { return path.substr(path.find_last_of('/') + 1); };
    std::set<std::string> written, unwritten;
    for (const ClassResult& c : lastResult_.classes) {
        for (const std::string& path : c.files)
            written.insert(nameOf(path));
        for (const std::string& path : c.unwritten)
            unwritten.insert(nameOf(path));
    }
    for (const std::string& path : lastResult_.unwritten)
        unwritten.insert(nameOf(path));
    // The run writes only the files it planned (and made writable): one outside them could be
    // a previous file taken for not written again, and deleted below.
    assert(std::all_of(written.begin(), written.end(), [&](const std::string& f) { return planned.count(f) != 0; }));

    // What the previous run made and this one did not write again goes, as it would have had it
    // been deleted first; but a file that could not be written (a full disk, a read-only
    // folder) keeps its old text and its place in the project.
    std::vector<std::string> kept;
    for (const auto& [file, owner] : previous) {
        const bool writtenAgain = planned.count(file) != 0 && (written.count(file) != 0 || unwritten.count(file) != 0);
        if (!sharedReplaced)
            kept.push_back(file);
        else if (!writtenAgain)
            deleteGeneratedFile(folder + file);
    }
    // While the old shared files stay, every file of the previous run, which they include, stays.
    assert(sharedReplaced || kept.size() == previous.size());
    return kept;
}

void GenerationRun::enterInProject(const std::string& folder, const ide::Ptr<ide::ProjectItems>& items,
                                   const PreviousFiles& previous, const std::set<std::string>& planned,
                                   const std::vector<std::string>& kept) {
    // The lists were emptied with the previous run's items; only this step fills them.
    assert(settings_.lastBuildClasses.empty() && settings_.lastBuildInterfaces.empty());
    // Every selected class, whatever its result, is entered and offered to the project; a file
    // that is not there (or is in the project already) simply stays out.
    const auto add = [&](const std::string& file) {
        try {
            items->AddFromFile(folder + file);
        } catch (const com::Error&) {
        }
    };
    for (const auto& [name, classSettings] : settings_.selectedClasses) {
        (classSettings.bIsInterfaceIml ? settings_.lastBuildInterfaces : settings_.lastBuildClasses).insert(name);
        add(fileOf(name, classSettings, ".h"));
        add(fileOf(name, classSettings, ".cpp"));
    }
    add(defProxiesHeaderName);
    add(defProxiesSourceName);
    // The previous run's files that stay with the old shared files.
    for (const std::string& file : kept) {
        if (planned.count(file) != 0)
            continue;
        const PreviousFile& owner = previous.at(file);
        (owner.implemented ? settings_.lastBuildInterfaces : settings_.lastBuildClasses).insert(owner.className);
        add(file);
    }
    // The lists name every selected class, so that the next run removes its files whatever
    // became of them.
    assert(std::all_of(settings_.selectedClasses.begin(), settings_.selectedClasses.end(), [&](const auto& entry) {
        return (entry.second.bIsInterfaceIml ? settings_.lastBuildInterfaces : settings_.lastBuildClasses)
                   .count(entry.first) != 0;
    }));
}

void GenerationRun::configureAndSave(const ide::Ptr<ide::Project>& project) {
    // The files exist and the lists name them: the settings are saved even when the project
    // cannot be set up, so that the next run finds them.
    try {
        ProjectAutomation::ConfigureProject(project);
    } catch (const std::exception& e) {
        showError(view_.window(), describe(e), generationTexts::ideErrorCaption);
    }
    view_.saveProjectSettings();
}

void GenerationRun::Run() { runIn(projectFolder()); }

void GenerationRun::GenerateAll() { generateIn(projectFolder()); }

void GenerationRun::runIn(const std::string& folder) {
    DisabledControls disabled(view_);
    generateIn(folder);
}

void GenerationRun::generateIn(const std::string& folder) {
    GenerationScope scope(view_);
    lastResult_ = GenerationResult();
    if (folder.empty())
        return;

    // The run takes this project's choices with it; nothing of an earlier run or project stays.
    GenerationInput input;
    input.folder = folder;
    input.options = generatorOptions(settings_.globalFilter, settings_.FLDPX, settings_.MTHPX);
    input.substitutions = &settings_.nameSubstitutions;
    if (!view_.jvmChecked())
        input.noJreHome = generationTexts::noJvmChecked;
    for (const auto& [name, classSettings] : settings_.selectedClasses) {
        ClassJob job;
        job.className = name;
        job.kind = classSettings.bIsInterfaceIml ? JobKind::Implementation
                   : classSettings.bIsMethodsIml ? JobKind::Natives
                                                 : JobKind::Proxy;
        job.filtersOn = classSettings.bUseGlobalFilter;
        job.excludedMembers = &classSettings.excludedMembers;
        job.bytecodeMissing = classSettings.bBytecodeMissing;
        if (job.bytecodeMissing)
            job.bytecodeProblem = std::make_shared<const ClassLoadProblem>(
                ClassLoadProblem{std::string(), classSettings.strBytecodeLocation, classSettings.strBytecodeProblem,
                                 std::string()});
        input.jobs.push_back(job);
    }
    lastResult_ = runGeneration(input, [this](std::size_t index, const ClassJob&) {
        view_.setProgressText(generationTexts::progress);
        view_.setProgressPosition(std::min(20 * static_cast<int>(index + 1), 100));
    });
    if (!lastResult_.ok())
        showError(view_.window(), problemsText(input.folder, lastResult_), generationTexts::errorCaption);
}
