// The fixture and helpers of the JVM and module page tests.
#include "JvmModulePagesSupport.hpp"
#include "TempFolders.hpp"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <map>
#include <mutex>

#include "GeneratorDlg.hpp"
#include "GlobalSettingsFile.hpp"
#include "JvmRegistryFixtures.hpp"
#include "ProjectSettingsFile.hpp"
#include "ui/dialogs.h"
#include "ui/driver.h"
#include "ui/gdi.h"
#include "ui/msgbox.h"
#include "ui/thread.h"
#include "ui/wnd.h"
#include "win32/registry.h"
#include "win32/system.h"

namespace jvm_module_pages {


// Binary mode writes the text byte for byte with no newline translation; a file that cannot be
// opened is not reported.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The whole source is read into memory and written out again.
void copyFile(const std::string& from, const std::string& to) { writeFile(to, readFile(from)); }

// Errors are dropped, so an existing folder or a failure both return quietly.
void makeFolders(const std::string& path) {
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
}

// Any kind of entry counts, including folders and FIFOs.
bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Answers an empty string when getcwd fails, for example when the path does not fit 4096 bytes.
std::string currentFolder() {
    char buffer[4096];
    return ::getcwd(buffer, sizeof buffer) ? buffer : "";
}

// Only quotes and backslashes are escaped, each with a backslash: the text a"b becomes "a\"b",
// surrounding quotes included.
std::string q(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::vector<std::string> columnTexts(ui::HWND list, int column) {
    ui::ListView view;
    view.attach(list);
    std::vector<std::string> out;
    for (int row = 0; row < view.getItemCount(); ++row) out.push_back(view.getItemText(row, column));
    return out;
}

std::vector<std::string> rowTexts(ui::HWND list) { return columnTexts(list, 0); }

std::vector<int> rowImages(ui::HWND list) {
    ui::ListView view;
    view.attach(list);
    std::vector<int> out;
    for (int row = 0; row < view.getItemCount(); ++row) out.push_back(view.getItemImage(row));
    return out;
}

void expectPathsFitTheirColumn(ui::HWND list, int column, const std::vector<std::string>& paths) {
    ui::ListView view;
    view.attach(list);
    ui::SCROLLINFO across;
    EXPECT_FALSE(ui::GetScrollInfo(list, ui::SB_HORZ, &across)) << "no horizontal scroll bar";
    EXPECT_EQ(paths, columnTexts(list, column)) << "the rows hold the whole paths";
    int left = 0;
    // A column's left edge is the sum of the widths before it, and its cell text ends 2 pixels
    // short of its right edge.
    for (int c = 0; c < column; ++c) left += view.getColumnWidth(c);
    const int right = left + view.getColumnWidth(column) - 2;   // where a cell's text ends
    EXPECT_LE(right, static_cast<int>(across.nPage)) << "the column ends inside the list";
    // The header title is fetched so the header, painted in the same horizontal band, is not taken
    // for a cell.
    char title[256] = {};
    ui::LVCOLUMNA c;
    c.mask = ui::LVCF_TEXT;
    c.pszText = title;
    c.cchTextMax = sizeof title;
    view.sendMessage(ui::LVM_GETCOLUMNA, static_cast<ui::WPARAM>(column), reinterpret_cast<ui::LPARAM>(&c));
    std::vector<ui::DrawnText> cells;
    // Only texts starting inside the column are kept, so other columns drop out; the cells are
    // then matched to the paths by position.
    for (const ui::DrawnText& drawn : ui::paintedText(list))
        if (drawn.origin.x > left && drawn.origin.x < right && drawn.text != title) cells.push_back(drawn);
    ASSERT_EQ(paths.size(), cells.size());
    for (std::size_t row = 0; row < paths.size(); ++row) {
        const std::string& path = paths[row];
        const std::string& text = cells[row].text;
        SCOPED_TRACE(text);
        ui::HFONT font = ui::CreateFontIndirectA(&cells[row].font);
        ui::DC measure;
        measure.createCompatibleDC(nullptr);
        measure.selectFont(font);
        const int end = cells[row].origin.x + measure.getTextExtent(text).cx;
        ui::DeleteFont(font);
        EXPECT_LE(end, right) << "inside the column";
        // A path drawn whole needs only the fit check; a shortened one must end with the part from
        // its last '/', such as "/a.jar", preceded by "..." and its own start.
        if (text == path) continue;
        const std::string name = path.substr(path.rfind('/'));
        ASSERT_GT(text.size(), name.size() + 3);
        EXPECT_EQ(name, text.substr(text.size() - name.size())) << "the last part stays";
        const std::size_t kept = text.size() - name.size() - 3;
        EXPECT_EQ("...", text.substr(kept, 3)) << "the middle goes";
        EXPECT_EQ(0, path.compare(0, kept, text, 0, kept)) << "the start stays";
        EXPECT_GT(end, right - 12) << "as much of the start as fits";
    }
}

std::vector<bool> rowChecks(ui::HWND list) {
    ui::ListView view;
    view.attach(list);
    std::vector<bool> out;
    for (int row = 0; row < view.getItemCount(); ++row) out.push_back(view.getCheck(row));
    return out;
}

// Every test gets a fresh folder with an install folder named by ZARIVIR71UDU, an in-memory
// registry and cleared recordings, so no test sees another's state; the working folder and
// JAVA_HOME are saved for TearDown.
void PagesTest::SetUp() {
    dir = testsupport::makeTempFolder("case");
    install = dir + "/install";
    makeFolders(install);
    ::setenv("ZARIVIR71UDU", install.c_str(), 1);
    win32::registry::useMemoryStore();
    win32::broadcast::clearRecorded();
    ui::driver::reset();
    ui::boxes::clearRecorded();
    ui::commonDialogs::clearRecorded();
    startFolder = currentFolder();
    const char* javaHome = std::getenv("JAVA_HOME");
    savedJavaHome = javaHome ? std::optional<std::string>(javaHome) : std::nullopt;
}

void PagesTest::TearDown() {
    // Errors the driver collected during the test become failures here, before reset discards
    // them.
    for (const auto& e : ui::driver::errors()) ADD_FAILURE() << "driver: " << e;
    ui::driver::reset();
    EXPECT_EQ(0, ui::runningWorkers());
    EXPECT_EQ(startFolder, currentFolder()) << "nothing changes the process's working folder";
    // JAVA_HOME is put back as it was, or removed if it was not set.
    if (savedJavaHome)
        ::setenv("JAVA_HOME", savedJavaHome->c_str(), 1);
    else
        ::unsetenv("JAVA_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

std::string PagesTest::makeOldJdk(const std::string& name) {
    const std::string home = dir + "/" + name;
    makeFolders(home + "/jre/lib/ext");
    makeFolders(home + "/include");
    copyFile(JVM_MODULE_PAGES_JAR, home + "/jre/lib/a.jar");
    copyFile(JVM_MODULE_PAGES_JAR, home + "/jre/lib/b.zip");
    copyFile(JVM_MODULE_PAGES_JAR, home + "/jre/lib/ext/c.jar");
    // A file that is no archive, which a scan of jre/lib must skip.
    writeFile(home + "/jre/lib/notes.txt", "not an archive");
    return home;
}

namespace {

// The state of one subclassed progress bar: the window procedure it replaced and the texts and
// positions it has seen.
struct SpyRecord {
    ui::WNDPROC previous = nullptr;
    std::vector<std::string> texts;
    std::vector<int> positions;
};
// spyProc runs on the window's thread while the test reads from its own, so every access to spies
// takes spyLock.
std::mutex spyLock;
std::map<ui::HWND, SpyRecord> spies;

// Records the message, then forwards it with the lock released so the lock is not held while the
// previous procedure runs; WM_SETTEXT with a null or empty text is not recorded.
ui::LRESULT spyProc(ui::HWND h, ui::UINT m, ui::WPARAM w, ui::LPARAM l) {
    ui::WNDPROC previous = nullptr;
    {
        std::lock_guard<std::mutex> guard(spyLock);
        SpyRecord& record = spies[h];
        previous = record.previous;
        if (m == ui::WM_SETTEXT && l && *reinterpret_cast<const char*>(l))
            record.texts.push_back(reinterpret_cast<const char*>(l));
        if (m == ui::PBM_SETPOS) record.positions.push_back(static_cast<int>(w));
    }
    return ui::CallWindowProcA(previous, h, m, w, l);
}

} // namespace

// The lock is held across the swap, so a message reaching spyProc in between waits until previous
// is stored.
ProgressSpy::ProgressSpy(ui::HWND bar) : bar_(bar) {
    std::lock_guard<std::mutex> guard(spyLock);
    spies[bar] = SpyRecord();
    spies[bar].previous = reinterpret_cast<ui::WNDPROC>(
        ui::SetWindowLongPtrA(bar, ui::GWLP_WNDPROC, reinterpret_cast<ui::LONG_PTR>(&spyProc)));
}

ProgressSpy::~ProgressSpy() {
    std::lock_guard<std::mutex> guard(spyLock);
    auto it = spies.find(bar_);
    if (it == spies.end()) return;
    // Restores only if the window still exists and still uses spyProc, so a procedure installed
    // later on top of it is not undone.
    if (ui::IsWindow(bar_) &&
        ui::GetWindowLongPtrA(bar_, ui::GWLP_WNDPROC) == reinterpret_cast<ui::LONG_PTR>(&spyProc))
        ui::SetWindowLongPtrA(bar_, ui::GWLP_WNDPROC, reinterpret_cast<ui::LONG_PTR>(it->second.previous));
    spies.erase(it);
}

std::vector<std::string> ProgressSpy::texts() const {
    std::lock_guard<std::mutex> guard(spyLock);
    // Answers a copy taken under the lock.
    return spies[bar_].texts;
}

std::vector<int> ProgressSpy::positions() const {
    std::lock_guard<std::mutex> guard(spyLock);
    return spies[bar_].positions;
}

// The fixture project is copied into the test's folder and opened in a fresh workspace.
void WizardPagesTest::SetUp() {
    PagesTest::SetUp();
    project = dir + "/App.vcproj";
    copyFile(JVM_MODULE_PAGES_PROJECT, project);
    workspace = std::make_unique<ide::Workspace>();
    workspace->openProject(project);
}

void WizardPagesTest::TearDown() {
    // The workspace goes first, before the base TearDown removes the folder holding the project.
    workspace.reset();
    PagesTest::TearDown();
}

// The same home is registered as both the Sun JRE and the Sun JDK, with version 17 current for
// each.
void WizardPagesTest::registerThisJdk() {
    namespace jvmreg = testsupport::jvmreg;
    testsupport::reg::load(jvmreg::key(jvmreg::sunJre, jvmreg::current("17")) +
                           jvmreg::version(jvmreg::sunJre, "17", jvmreg::home(JVM_MODULE_PAGES_JAVA_HOME)) +
                           jvmreg::key(jvmreg::sunJdk, jvmreg::current("17")) +
                           jvmreg::version(jvmreg::sunJdk, "17", jvmreg::home(JVM_MODULE_PAGES_JAVA_HOME)));
}

ui::HWND WizardPagesTest::progressBar(CGeneratorDlg& wizard) { return ui::GetDlgItem(wizard.hwnd(), 1017); }

void WizardPagesTest::useThisJdk() {
    registerThisJdk();
    // The current JVM, SUN17, uses that home as both its JRE and JDK home.
    writeGlobals(jvm("SUN17", JVM_MODULE_PAGES_JAVA_HOME, JVM_MODULE_PAGES_JAVA_HOME));
}

ui::HWND WizardPagesTest::shownItem(CGeneratorDlg& wizard, int id) {
    return ui::GetDlgItem(wizard.CurrentPage()->hwnd(), id);
}

JvmDefinition WizardPagesTest::jvm(const std::string& name, const std::string& jre, const std::string& jdk) {
    JvmDefinition made;
    made.name = name;
    made.jreHome = jre;
    made.jdkHome = jdk;
    return made;
}

void WizardPagesTest::writeGlobals(const JvmDefinition& current, const std::vector<JvmDefinition>& extras,
                                   const std::set<std::string>& addedPaths) {
    GlobalSettings globals;
    globals.currentJvm = current;
    globals.extraJvms.insert(extras.begin(), extras.end());
    globals.addedPaths = addedPaths;
    // The added paths go both into the globals and into the current JVM's own definition.
    globals.currentJvm.addedPaths = addedPaths;
    // ASSERT_TRUE in a void helper only returns from the helper, so the calling test goes on after
    // a failed save.
    ASSERT_TRUE(GlobalSettingsFile(install).save(globals));
}

GlobalSettings WizardPagesTest::readGlobals() {
    GlobalSettings globals;
    // The load's result is not checked, so a failed load answers whatever it left in the
    // default-built settings.
    GlobalSettingsFile(install).load(globals);
    return globals;
}

void WizardPagesTest::writeProjectSettings(const ProjectSettings& settings) {
    ASSERT_TRUE(ProjectSettingsFile(project).save(settings));
}

ProjectSettings WizardPagesTest::readProjectSettings() {
    ProjectSettings settings;
    ProjectSettingsFile(project).load(settings);
    return settings;
}

std::unique_ptr<CGeneratorDlg> WizardPagesTest::openWizard() {
    auto wizard = std::make_unique<CGeneratorDlg>(workspace->dte());
    // EXPECT rather than ASSERT: a project that is not a VC project is reported, but the wizard is
    // still answered.
    EXPECT_TRUE(wizard->IsVCProject());
    return wizard;
}

} // namespace jvm_module_pages
