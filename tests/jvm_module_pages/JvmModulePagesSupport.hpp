// What the tests of the JVM and module pages share: a fixture with a temporary folder, a fresh
// registry, the driver and the recorded dialogs reset, and small file and list helpers.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "FileText.hpp"
#include "GlobalSettingsFile.hpp"
#include "Runnable.hpp"
#include "SettingsRecords.hpp"
#include "ide/workspace.h"
#include "ui/thread.h"
#include "ui/types.h"

class CGeneratorDlg;

namespace jvm_module_pages {

using testsupport::readFile;
void writeFile(const std::string& path, const std::string& text);
void copyFile(const std::string& from, const std::string& to);
// Makes the folder and the folders above it.
void makeFolders(const std::string& path);
bool exists(const std::string& path);
std::string currentFolder();

// A text in the driver's script quotes.
std::string q(const std::string& text);

// The first-column texts of a list's rows, in row order.
std::vector<std::string> rowTexts(ui::HWND list);
// A column of every row.
std::vector<std::string> columnTexts(ui::HWND list, int column);
std::vector<int> rowImages(ui::HWND list);

// Checks how the list's last paint drew a column of paths, one path a row: each whole where it
// fits its cell, else without its middle ("..." in its place), its start and its last part
// ("/name") kept, as much of its start as fits; and the list shows every column without a
// horizontal scroll bar.
void expectPathsFitTheirColumn(ui::HWND list, int column, const std::vector<std::string>& paths);
std::vector<bool> rowChecks(ui::HWND list);

// A watcher of a page's worker (called as each step begins, with its count from 1) that, at
// step "at", notes in reached that the worker got there and holds it until it is asked to stop.
inline std::function<void(std::size_t)> holdAtStep(const CRunnable& page, std::size_t at,
                                                   std::atomic<bool>& reached) {
    return [&page, at, &reached](std::size_t step) {
        if (step != at) return;
        reached = true;
        ui::wakeWaitingThreads();
        while (!page.StopRequested()) std::this_thread::yield();
    };
}

class PagesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A JDK of the layout before JDK 9 below dir: <home>/jre/lib with a.jar and b.zip, and
    // lib/ext with c.jar (copies of the fixture JAR). Answers the JDK home.
    std::string makeOldJdk(const std::string& name);

    std::string dir;        // a fresh folder per test
    std::string install;    // the installation folder (ZARIVIR71UDU)
    std::string startFolder;
    std::optional<std::string> savedJavaHome;   // the wizard sets JAVA_HOME; it is put back
};

// Records the texts and positions a worker gives the wizard's progress bar, in order (the
// window's own thread installs it; it lives until the test ends).
class ProgressSpy {
public:
    explicit ProgressSpy(ui::HWND bar);
    ~ProgressSpy();
    std::vector<std::string> texts() const;   // the texts set, cleared ones left out
    std::vector<int> positions() const;       // every PBM_SETPOS, in order

private:
    ui::HWND bar_;
};

// The wizard over a project in the test's folder: the fixture App.vcproj beside its settings
// file, a registry and a global settings file that each test makes first.
class WizardPagesTest : public PagesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // HKEY_LOCAL_MACHINE with this machine's JDK as Sun's JDK and JRE of version "17".
    void registerThisJdk();
    // That JDK registered and current ("SUN17").
    void useThisJdk();
    void writeGlobals(const JvmDefinition& current, const std::vector<JvmDefinition>& extras = {},
                      const std::set<std::string>& addedPaths = {});
    void writeProjectSettings(const ProjectSettings& settings);
    ProjectSettings readProjectSettings();
    GlobalSettings readGlobals();
    // Opens the wizard; its modal loop runs the driver's script.
    std::unique_ptr<CGeneratorDlg> openWizard();

    // The wizard's progress bar.
    static ui::HWND progressBar(CGeneratorDlg& wizard);
    // A control of the page the wizard shows.
    static ui::HWND shownItem(CGeneratorDlg& wizard, int id);
    static JvmDefinition jvm(const std::string& name, const std::string& jre, const std::string& jdk);

    std::string project;
    std::unique_ptr<ide::Workspace> workspace;
};

} // namespace jvm_module_pages
