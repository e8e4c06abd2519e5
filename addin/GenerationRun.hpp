// The generation run behind the wizard's Generate button: removes what the previous run
// produced (from disk and from the project), writes one proxy or interface implementation per
// selected class and the shared "defproxies" files, reports failures through the log
// NUVIX.LOG in the project folder and one message box, adds the new files to the project,
// sets up every configuration and saves the project's settings. Runs on the user-interface
// thread inside the button's handler.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GenerationJobs.hpp"
#include "ProjectAutomation.hpp"
#include "SettingsRecords.hpp"
#include "win32/types.h"

// What the run needs of the wizard; the wizard implements it over its controls.
class GenerationView {
public:
    virtual ~GenerationView() = default;
    // The progress bar: the text shown in it (empty: none) and its position, 0 to 100.
    virtual void setProgressText(const std::string& text) = 0;
    virtual void setProgressPosition(int position) = 0;
    // The Generate and StoreSettings buttons, the page tree and the page shown.
    virtual void disableControls() = 0;
    virtual void enableControls() = 0;
    // The Close button.
    virtual void enableClose(bool enable) = 0;
    // The window that owns the run's message boxes.
    virtual win32::HWND window() = 0;
    // Writes the project settings file from the record (the wizard's SaveProjectSettings,
    // which tells the user itself when that fails).
    virtual void saveProjectSettings() = 0;
    // Whether the user has chosen a JVM, whose JRE home the class path then holds. Without one
    // the log says so beside a class of the JVM it could not find.
    virtual bool jvmChecked() = 0;
};

namespace generationTexts {
extern const char* const progress;      // "Wait, generating proxies..."
extern const char* const problems;      // "There are problems in generating of JNI wrappers! See "
extern const char* const errorCaption;  // "NUVIX Error Message"
extern const char* const ideErrorCaption; // "NUVIX Add-In Error"
extern const char* const logFile;       // "NUVIX.LOG"
// Why the class path has no JRE home, after a missing java.lang.Object in the log.
extern const char* const noJvmChecked;  // "no JVM is checked in Installed JVMs"
} // namespace generationTexts

// True for a Java binary class name: identifiers joined by single dots, an identifier being
// letters, digits, '_' and '$' (any non-ASCII byte counts as a letter) and not starting with a
// digit. Such a name, made a file name, stays inside the folder it is joined to.
bool isJavaBinaryName(const std::string& name);

// The folder of a project path (the project file without extension), ending in "/"; a path
// without a separator is a folder of its own.
std::string projectFolderOf(const std::string& projectPath);

class GenerationRun {
public:
    GenerationRun(ProjectAutomation& automation, ProjectSettings& settings, GenerationView& view);

    // The Generate button. Nothing leaves it: IDE errors are shown in a box and end the run.
    void OnGenerate();
    // Disables the controls (Close too), generates, and enables them again.
    void Run();
    // Generates every selected class and the shared files; failures end in one box.
    void GenerateAll();

private:
    // A file of the previous run, by its name in the project folder: its class, and whether
    // that was an interface implemented.
    struct PreviousFile {
        std::string className;
        bool implemented = false;
    };
    using PreviousFiles = std::map<std::string, PreviousFile>;

    // The project folder, ending in "/"; empty without a project path.
    std::string projectFolder();

    // The steps of OnGenerate, in their order.
    // The names of the files this run writes: the shared files and each selected class's.
    std::set<std::string> plannedFiles() const;
    // Takes the previous run's files out of the project and empties the last-build lists;
    // answers those files, which stay on disk for now.
    PreviousFiles forgetPreviousRun(const ide::Ptr<ide::ProjectItems>& items);
    // Without a class selected: deletes the shared files, the previous run's and the log.
    void removePreviousRun(const std::string& folder, const PreviousFiles& previous);
    // After the run: deletes from the project folder the previous run's files that the new
    // shared files no longer include; answers those that stay because the old shared files stay.
    std::vector<std::string> deleteUnincludedPreviousFiles(const std::string& folder, const PreviousFiles& previous,
                                                           const std::set<std::string>& planned);
    // Enters every selected class (and each class whose files stay) in its last-build list
    // and offers their files and the shared files to the project.
    void enterInProject(const std::string& folder, const ide::Ptr<ide::ProjectItems>& items,
                        const PreviousFiles& previous, const std::set<std::string>& planned,
                        const std::vector<std::string>& kept);
    // Sets up the project's configurations (an IDE error is shown) and saves the settings.
    void configureAndSave(const ide::Ptr<ide::Project>& project);

    // Run and GenerateAll for a folder the caller has worked out.
    void runIn(const std::string& folder);
    void generateIn(const std::string& folder);
    static std::string fileOf(const std::string& className, const ClassSettings& classSettings, const char* extension);

    ProjectAutomation& automation_;
    ProjectSettings& settings_;
    GenerationView& view_;
    GenerationResult lastResult_;
};
