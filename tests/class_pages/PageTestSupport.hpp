// What the class-page tests share: the class path over the fixture JAR and this machine's JDK
// (built once per test binary), selected classes with the facts the wizard's workers work out,
// a visible window that holds a page the way the wizard's page host does, and the script
// runner that fails a test on the driver's errors.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsRecords.hpp"
#include "ui/driver.h"
#include "ui/wnd.h"

namespace pagetest {

// The selected classes of names, each with the facts the select-classes worker fills in
// (interface, native methods, bytecode missing) from the class path.
SelectedClassMap selectClasses(const std::vector<std::string>& names);

// Runs script through the driver outside a modal loop; the driver's errors fail the test.
void run(const std::string& script);

// The texts of a list's first column, row by row.
std::vector<std::string> rows(ui::HWND list);
// The texts of a tree's items in order (depth first), each indented by two blanks per level
// and followed by " [x]" when checked, " [ ]" when not.
std::vector<std::string> treeLines(ui::HWND tree);

// A visible top-level window the size of the wizard's page host, holding pages as children.
class PageHost {
public:
    PageHost();
    ~PageHost();
    // Creates page's window (hidden) in the host and moves it over the host's client area, as
    // the wizard does before it binds its pages.
    void place(ui::Dialog& page);
    // Shows a placed page, as choosing its tree item does.
    void show(ui::Dialog& page);
    ui::HWND hwnd() const { return window_; }

private:
    ui::HWND window_ = nullptr;
};

class PageTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace pagetest
