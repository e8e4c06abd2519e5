// One headless Generate over a project folder.
#include "HeadlessSession.hpp"

#include "ClassFileLoader.hpp"
#include "GenerationRun.hpp"
#include "JdkLayout.hpp"
#include "ProjectSettingsFile.hpp"
#include "ide/workspace.h"

namespace genruntest {

namespace {

// Records each progress and control call as a string, in call order, so two runs' events can be
// compared. The file and settings are held by reference and must outlive the view.
class SessionView : public GenerationView {
public:
    SessionView(ProjectSettingsFile& file, ProjectSettings& settings) : file_(file), settings_(settings) {}
    void setProgressText(const std::string& text) override { events.push_back("text:" + text); }
    void setProgressPosition(int position) override { events.push_back("pos:" + std::to_string(position)); }
    void disableControls() override { events.push_back("disable"); }
    void enableControls() override { events.push_back("enable"); }
    void enableClose(bool enable) override { events.push_back(enable ? "close:on" : "close:off"); }
    win32::HWND window() override { return nullptr; }
    // The session's class path holds the JRE home of the JDK it is given.
    bool jvmChecked() override { return true; }
    void saveProjectSettings() override {
        // The event is recorded before the write, so a save shows in the events even if the write
        // throws.
        events.push_back("save");
        file_.save(settings_, window());
    }

    std::vector<std::string> events;

private:
    ProjectSettingsFile& file_;
    ProjectSettings& settings_;
};

} // namespace

SessionResult generateProject(const std::string& projectFile, const std::string& javaHome) {
    // Clearing first means the result holds only this session's boxes.
    ui::boxes::clearRecorded();
    SessionResult result;
    ide::Workspace workspace;
    workspace.openProject(projectFile);
    ProjectAutomation automation(workspace.dte());
    result.visualCpp = automation.IsVCProject();
    // A project of another kind ends here with no events and no boxes.
    if (!result.visualCpp)
        return result;

    ProjectSettings settings;
    ProjectSettingsFile file(automation.activeProject()->FileName());
    file.load(settings);

    // The installed-JVMs rescan and the modules worker: the JDK's classes and the modules.
    resetClassPath(nuvix::jdk::jreHome(javaHome));
    // Only archive modules join the class path, after it is reset to the JDK's JRE home.
    for (const auto& [module, kind] : settings.moduleMap)
        if (kind == MODULE_ARCHIVE)
            addClassPathEntry(module);
    // The select-classes worker: what each class is, and whether it can be found.
    for (auto& [name, classSettings] : settings.selectedClasses) {
        ClassFileLoader loader;
        antlr::RefAST tree;
        ClassLoadProblems problems;
        // The dotted name becomes a slash path, "genfix.Greeter" as "genfix/Greeter"; a null tree
        // marks the bytecode missing and leaves the interface and native flags false.
        loader.loadClass(tree, replaceChar(name, '.', '/'), classSettings.strClassPath, problems);
        classSettings.bBytecodeMissing = !tree;
        classSettings.bIsInterface = tree && loader.isInterface;
        classSettings.bHasNativeMethods = tree && loader.hasNativeMethods;
    }

    SessionView view(file, settings);
    GenerationRun run(automation, settings, view);
    run.OnGenerate();
    // The run's project changes reach disk only through this save, as when the user saves in the
    // IDE.
    workspace.saveAll();
    result.events = view.events;
    result.boxes = ui::boxes::recorded();
    return result;
}

} // namespace genruntest
