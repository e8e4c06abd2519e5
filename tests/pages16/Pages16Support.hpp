// What the tests of the JVM and module pages share: a fixture with a temporary folder, a fresh
// registry, the driver and the recorded dialogs reset, and small file and list helpers.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/types.h"

namespace pages16 {

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
void copyFile(const std::string& from, const std::string& to);
// Makes the folder and the folders above it.
void makeFolders(const std::string& path);
bool exists(const std::string& path);
std::string currentFolder();

// The first-column texts of a list's rows, in row order.
std::vector<std::string> rowTexts(ui::HWND list);
// A column of every row.
std::vector<std::string> columnTexts(ui::HWND list, int column);
std::vector<int> rowImages(ui::HWND list);
std::vector<bool> rowChecks(ui::HWND list);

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
};

} // namespace pages16
