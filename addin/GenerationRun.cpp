// The generation run.
#include "GenerationRun.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include <antlr/ANTLRException.hpp>

#include "GeneratedFiles.hpp"
#include "GeneratorOptions.hpp"
#include "InterfaceImplementation.hpp"
#include "ProxyGenerator.hpp"
#include "ui/msgbox.h"

namespace generationTexts {
const char* const progress = "Wait, generating proxies...";
const char* const problems = "There are problems in generating of JNI wrappers! See ";
const char* const errorCaption = "NUVIX Error Message";
const char* const ideErrorCaption = "NUVIX Add-In Error";
const char* const logFile = "NUVIX.LOG";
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

void appendLog(const std::string& folder, const std::string& line) {
    std::ofstream log(folder + generationTexts::logFile, std::ios::out | std::ios::app);
    log << line << "\n";
}

// The log's name as the box names it: the generator's log name without its leading separator.
std::string logName() {
    std::string name = getLogFileName();
    while (!name.empty() && (name.front() == '/' || name.front() == '\\'))
        name.erase(name.begin());
    return name;
}

// The box sends the user to the log; when the log could not be written there, it says so
// and where it was to be, instead of pointing to a file that is not there.
std::string problemsText(const std::string& folder) {
    struct stat st;
    const std::string log = folder + logName();
    if (::lstat(log.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        return generationTexts::problems + logName();
    return "There are problems in generating of JNI wrappers! The report could not be written to " + log + ".";
}

void showError(win32::HWND owner, const std::string& text, const char* caption) {
    ui::MessageBoxA(owner, text.c_str(), caption, ui::MB_OK | ui::MB_ICONERROR);
}

std::string describe(const std::exception& e) {
    if (const auto* com = dynamic_cast<const com::Error*>(&e))
        return com->description().empty() ? std::string(e.what()) : com->description();
    return e.what();
}

// Resets the progress bar and the name substitutions however the generation ends.
class GenerationScope {
public:
    explicit GenerationScope(GenerationView& view) : view_(view) {}
    ~GenerationScope() {
        setNameSubstitutions(nullptr);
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

void GenerationRun::OnGenerate() {
    try {
        const std::string projectPath = automation_.GetProjectPath();
        const ide::Ptr<ide::Project> project = automation_.activeProject();
        if (!project || projectPath.empty())
            return;
        const ide::Ptr<ide::ProjectItems> items = project->ProjectItems();
        const std::string folder = projectFolderOf(projectPath);

        // The previous run's files. The names come from the settings file: only Java class
        // names are turned into file names, so that no other file can be reached.
        const auto removeFiles = [&](const ClassNameSet& names, const std::string& stem) {
            for (const std::string& name : names) {
                if (!isJavaBinaryName(name))
                    continue;
                for (const char* extension : {".h", ".cpp"})
                    deleteGeneratedFile(folder + replaceChar(name, '.', '_') + stem + extension);
            }
        };
        removeFiles(settings_.lastBuildClasses, nameStems::JNIProxy);
        automation_.RemoveGeneratedItems(items, nameStems::JNIProxy, settings_.lastBuildClasses,
                                         settings_.lastBuildInterfaces);
        removeFiles(settings_.lastBuildInterfaces, nameStems::JNIImpl);
        automation_.RemoveGeneratedItems(items, nameStems::JNIImpl, settings_.lastBuildClasses,
                                         settings_.lastBuildInterfaces);
        for (const char* shared : {projectConstants::defProxiesHeader, projectConstants::defProxiesSource, generationTexts::logFile})
            deleteGeneratedFile(folder + shared);
        settings_.lastBuildClasses.clear();
        settings_.lastBuildInterfaces.clear();

        if (settings_.selectedClasses.empty()) {
            view_.saveProjectSettings();
            return;
        }

        Run();

        // Every selected class, whatever its result, is entered and offered to the project; a
        // file that is not there (or is in the project already) simply stays out.
        const auto add = [&](const std::string& file) {
            try {
                items->AddFromFile(folder + file);
            } catch (const com::Error&) {
            }
        };
        for (const auto& [name, classSettings] : settings_.selectedClasses) {
            const std::string& stem = classSettings.bIsInterfaceIml ? nameStems::JNIImpl : nameStems::JNIProxy;
            (classSettings.bIsInterfaceIml ? settings_.lastBuildInterfaces : settings_.lastBuildClasses).insert(name);
            add(replaceChar(name, '.', '_') + stem + ".h");
            add(replaceChar(name, '.', '_') + stem + ".cpp");
        }
        add(projectConstants::defProxiesHeader);
        add(projectConstants::defProxiesSource);

        // The files exist and the lists name them: the settings are saved even when the
        // project cannot be set up, so that the next run finds them.
        try {
            ProjectAutomation::ConfigureProject(project);
        } catch (const std::exception& e) {
            showError(view_.window(), describe(e), generationTexts::ideErrorCaption);
        }
        view_.saveProjectSettings();
    } catch (const std::exception& e) {
        showError(view_.window(), describe(e), generationTexts::ideErrorCaption);
    } catch (...) {
        showError(view_.window(), "The generation stopped on an unexpected error.", generationTexts::ideErrorCaption);
    }
}

void GenerationRun::Run() {
    DisabledControls disabled(view_);
    GenerateAll();
}

void GenerationRun::GenerateAll() {
    GenerationScope scope(view_);
    // The generator's options are process-wide: this project's choices replace whatever an
    // earlier wizard or project left there.
    applyGeneratorOptions(settings_.globalFilter, settings_.FLDPX, settings_.MTHPX);
    const std::string projectPath = automation_.GetProjectPath();
    if (projectPath.empty())
        return;
    const std::string folder = projectFolderOf(projectPath);

    bool ok = true;
    int k = 0;
    // Every file of the run is synced once, at commit, instead of one by one.
    GenerationBatch batch(folder);
    for (const auto& [name, classSettings] : settings_.selectedClasses) {
        ++k;
        view_.setProgressText(generationTexts::progress);
        view_.setProgressPosition(std::min(20 * k, 100));
        if (classSettings.bBytecodeMissing) {
            appendLog(folder, "MISSING BYTECODE: " + name);
            ok = false;
            continue;
        }
        try {
            ProxyGenerator generator(name);
            const ClassSettings copy = classSettings;
            generator.filtersOn = copy.bUseGlobalFilter;
            generator.excludedMemberSet = &copy.excludedMembers;
            setNameSubstitutions(&settings_.nameSubstitutions);
            generator.setImplementNatives(copy.bIsMethodsIml);
            const bool written = copy.bIsInterfaceIml ? writeInterfaceImpl(generator, folder, true)
                                                      : generator.writeProxy(folder, true);
            ok = ok && written;
        } catch (const std::exception& e) {
            // The class fails; the user finds why in the log, and the others are still made.
            appendLog(folder, "FAILED TO GENERATE: " + name + ": " + e.what());
            ok = false;
        } catch (const antlr::ANTLRException& e) {
            appendLog(folder, "FAILED TO GENERATE: " + name + ": " + e.getMessage());
            ok = false;
        } catch (...) {
            appendLog(folder, "FAILED TO GENERATE: " + name);
            ok = false;
        }
    }
    try {
        ok = generateDefProxies(folder, true) && ok;
    } catch (const std::exception& e) {
        appendLog(folder, std::string("FAILED TO GENERATE: defproxies: ") + e.what());
        ok = false;
    } catch (...) {
        appendLog(folder, "FAILED TO GENERATE: defproxies");
        ok = false;
    }
    // A target that could not be replaced is logged by the commit.
    ok = batch.commit(nullptr) && ok;
    if (!ok)
        showError(view_.window(), problemsText(folder), generationTexts::errorCaption);
}
