// The class-page tests' fixture and helpers.
#include "PageTestSupport.hpp"

#include "ClassFileLoader.hpp"
#include "JdkLayout.hpp"
#include "ui/msgbox.h"
#include "ui/thread.h"

using namespace ui;

namespace pagetest {

namespace {

// The static's initializer runs only on the first call: it resets the class path to the JDK's
// runtime and adds the fixture JAR. Later calls do nothing.
void ensureClassPath() {
    static const bool built = [] {
        resetClassPath(nuvix::jdk::jreHome(PAGES_JAVA_HOME));
        addClassPathEntry(PAGES_JAR);
        return true;
    }();
    (void)built;
}

// Siblings are walked in a loop and children by recursion, giving depth-first tree order; depth 2
// gets four leading blanks.
void listItems(const TreeView& tree, HTREEITEM item, int depth, std::vector<std::string>& out) {
    for (; item; item = tree.getNextSiblingItem(item)) {
        out.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + tree.getItemText(item) +
                      (tree.getCheck(item) ? " [x]" : " [ ]"));
        listItems(tree, tree.getChildItem(item), depth + 1, out);
    }
}

} // namespace

// ensureClassPath comes first so loadClass searches the fixture JAR; a class that fails to load
// leaves tree null, which marks its bytecode missing, keeps the other facts false and leaves
// strClassPath empty.
SelectedClassMap selectClasses(const std::vector<std::string>& names) {
    ensureClassPath();
    SelectedClassMap selected;
    for (const std::string& name : names) {
        ClassSettings settings;
        ClassFileLoader loader;
        antlr::RefAST tree;
        ClassLoadProblems problems;
        loader.loadClass(tree, name, std::string(), problems);
        settings.bBytecodeMissing = !tree;
        settings.bIsInterface = tree && loader.isInterface;
        settings.bHasNativeMethods = tree && loader.hasNativeMethods;
        if (tree) settings.strClassPath = PAGES_JAR;
        selected[name] = settings;
    }
    return selected;
}

// The errors are cleared once reported, so TearDown does not report them a second time.
void run(const std::string& script) {
    driver::load(script);
    driver::runAll();
    for (const auto& e : driver::errors()) ADD_FAILURE() << "driver: " << e;
    driver::clearErrors();
}

std::vector<std::string> rows(HWND list) {
    ListView view;
    view.attach(list);
    std::vector<std::string> out;
    for (int row = 0; row < view.getItemCount(); ++row) out.push_back(view.getItemText(row, 0));
    return out;
}

std::vector<std::string> treeLines(HWND tree) {
    TreeView view;
    view.attach(tree);
    std::vector<std::string> out;
    listItems(view, view.getRootItem(), 0, out);
    return out;
}

PageHost::PageHost() {
    WNDCLASSA hostClass;
    hostClass.lpfnWndProc = DefWindowProcA;
    hostClass.background = GetSysColor(COLOR_BTNFACE);
    hostClass.lpszClassName = "PagesTestHost";
    RegisterClassA(&hostClass);
    // The wizard's page host: 355 x 253 dialog units.
    window_ = CreateWindowExA(0, "PagesTestHost", "host", WS_POPUP | WS_VISIBLE, 0, 0, 533, 411, nullptr, 0);
}

// window_ stays null if creation failed; only a created window is destroyed.
PageHost::~PageHost() {
    if (window_) DestroyWindow(window_);
}

void PageHost::place(Dialog& page) {
    ASSERT_TRUE(page.create(window_));
    RECT r;
    GetClientRect(window_, &r);
    page.moveWindow(r);
}

void PageHost::show(Dialog& page) {
    page.showWindow(SW_SHOW);
    driver::pump();
}

// Each test starts with no driver script or errors left over and no recorded message box.
void PageTest::SetUp() {
    ensureClassPath();
    driver::reset();
    boxes::clearRecorded();
}

void PageTest::TearDown() {
    for (const auto& e : driver::errors()) ADD_FAILURE() << "driver: " << e;
    // No worker thread may still be running when a test ends.
    EXPECT_EQ(0, runningWorkers());
    EXPECT_TRUE(boxes::recorded().empty()) << "the pages show no message box";
    driver::reset();
}

} // namespace pagetest
