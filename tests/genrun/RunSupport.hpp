// What the generation-run tests share: a recorder in place of the wizard, and the class path
// of the fixture JAR on this machine's JDK.
#pragma once
#include <string>
#include <vector>

#include "ClassFileLoader.hpp"
#include "GenerationRun.hpp"
#include "JdkLayout.hpp"
#include "ui/msgbox.h"
#include "Unheard.hpp"

namespace genruntest {

// Stands in for the wizard: records what the run shows and does to the controls.
class Recorder : public GenerationView {
public:
    void setProgressText(const std::string& text) override { events.push_back("text:" + text); }
    void setProgressPosition(int position) override { events.push_back("pos:" + std::to_string(position)); }
    void disableControls() override { events.push_back("disable"); }
    void enableControls() override { events.push_back("enable"); }
    void enableClose(bool enable) override { events.push_back(enable ? "close:on" : "close:off"); }
    win32::HWND window() override { return reinterpret_cast<win32::HWND>(0x1234); }
    // The tests' class path holds the JRE home of this machine's JDK.
    bool jvmChecked() override { return true; }
    void saveProjectSettings() override {
        events.push_back("save");
        if (onSave)
            onSave();
    }

    std::vector<std::string> events;
    std::function<void()> onSave;
};

// The class path a rescan builds for this machine's JDK, with the fixture JAR.
inline void fixtureClassPath() {
    resetClassPath(nuvix::jdk::jreHome(GENRUN_JAVA_HOME));
    addClassPathEntry(GENRUN_JAR);
}

// What the select-classes worker works out for each selected class: whether its bytecode can
// be found on the class path, and whether it is an interface or has native methods.
inline void markClasses(SelectedClassMap& classes) {
    for (auto& [name, settings] : classes) {
        ClassFileLoader loader;
        antlr::RefAST tree;
        loader.loadClass(tree, replaceChar(name, '.', '/'), std::string(), Unheard());
        settings.bBytecodeMissing = !tree;
        settings.bIsInterface = tree && loader.isInterface;
        settings.bHasNativeMethods = tree && loader.hasNativeMethods;
    }
}

} // namespace genruntest
