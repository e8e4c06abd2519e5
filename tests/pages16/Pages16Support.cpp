// The fixture and helpers of the JVM and module page tests.
#include "Pages16Support.hpp"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "ui/dialogs.h"
#include "ui/driver.h"
#include "ui/msgbox.h"
#include "ui/thread.h"
#include "ui/wnd.h"
#include "win32/registry.h"
#include "win32/system.h"

namespace pages16 {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

void copyFile(const std::string& from, const std::string& to) { writeFile(to, readFile(from)); }

void makeFolders(const std::string& path) {
    // The search starts at index 1 so that a leading slash gives no empty prefix, and each prefix
    // is made in turn. For "/t/a/b" the calls make "/t", "/t/a" and, on the pass where the search
    // finds no slash, "/t/a/b". Failures of mkdir are not checked, so folders that already exist
    // pass.
    for (size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
        ::mkdir(path.substr(0, at).c_str(), 0755);
        if (at == std::string::npos) break;
    }
}

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string currentFolder() {
    char buffer[4096];
    // The result is empty when getcwd fails, for example when the path does not fit the 4096-byte
    // buffer.
    return ::getcwd(buffer, sizeof buffer) ? buffer : "";
}

std::vector<std::string> columnTexts(ui::HWND list, int column) {
    ui::ListView view;
    // The view is attached to an existing list control only to read its rows.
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

std::vector<bool> rowChecks(ui::HWND list) {
    ui::ListView view;
    view.attach(list);
    std::vector<bool> out;
    for (int row = 0; row < view.getItemCount(); ++row) out.push_back(view.getCheck(row));
    return out;
}

void PagesTest::SetUp() {
    // mkdtemp rewrites the XXXXXX in place, hence the writable array.
    char pattern[] = PAGES16_TEMP_DIR "/caseXXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    dir = pattern;
    install = dir + "/install";
    makeFolders(install);
    ::setenv("ZARIVIR71UDU", install.c_str(), 1);
    win32::registry::useMemoryStore();
    win32::broadcast::clearRecorded();
    ui::driver::reset();
    ui::boxes::clearRecorded();
    ui::commonDialogs::clearRecorded();
    // TearDown compares against this, so each test must leave the working folder as it found it.
    startFolder = currentFolder();
}

void PagesTest::TearDown() {
    // The driver's errors are turned into failures before the reset clears them.
    for (const auto& e : ui::driver::errors()) ADD_FAILURE() << "driver: " << e;
    ui::driver::reset();
    EXPECT_EQ(0, ui::runningWorkers());
    EXPECT_EQ(startFolder, currentFolder()) << "nothing changes the process's working folder";
    // This removes the whole per-test folder, including the install folder under it.
    std::system(("rm -rf '" + dir + "'").c_str());
}

std::string PagesTest::makeOldJdk(const std::string& name) {
    const std::string home = dir + "/" + name;
    makeFolders(home + "/jre/lib/ext");
    makeFolders(home + "/include");
    copyFile(PAGES16_JAR, home + "/jre/lib/a.jar");
    copyFile(PAGES16_JAR, home + "/jre/lib/b.zip");
    copyFile(PAGES16_JAR, home + "/jre/lib/ext/c.jar");
    writeFile(home + "/jre/lib/notes.txt", "not an archive");
    return home;
}

} // namespace pages16
