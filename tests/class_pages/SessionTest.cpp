// A user's session with the generator wizard on a fixture project (a Visual C++ project file
// and a settings file selecting classes of a JAR built here, a registry with this machine's
// JDK, a global settings file naming it): a member excluded on the local filter tab, a class's
// natives and an interface marked for C++, a name substituted, a prefix chosen, then Generate.
// The generated files reflect each choice and compile; the saved settings file reopens into
// the same pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "GeneratorDlg.hpp"
#include "ProjectSettingsFile.hpp"
#include "Shell.hpp"
#include "WizardProjectFixture.hpp"
#include "ide/workspace.h"
#include "ui/driver.h"
#include "ui/msgbox.h"
#include "ui/thread.h"
#include "TempFolders.hpp"

using namespace ui;
using testsupport::wizard::exists;
using testsupport::wizard::readFile;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Compiles one generated source as the user's project would (syntax and warnings only); answers
// the compiler's messages when it fails.
std::string compile(const std::string& dir, const std::string& source) {
    std::string command = std::string(SESSION_CXX) + " -std=c++17 -Wall -Werror -fsyntax-only -I" + shellQuoted(dir) +
                          " " + includeOptions(SESSION_INCLUDES);
    const std::string log = dir + "/" + source + ".log";
    command += " " + shellQuoted(dir + "/" + source) + " > " + shellQuoted(log) + " 2>&1";
    return std::system(command.c_str()) == 0 ? std::string() : readFile(log);
}

const char* const widgetResize = "Use Global Filter>Methods>protected void resize(int p0, int p1);";

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::wizard::makeProjectFolder(testsupport::makeTempFolder("session") + "/project", SESSION_PROJECT, SESSION_SETTINGS,
                                                     SESSION_JAVA_HOME);
        ASSERT_FALSE(dir.empty());
        project = dir + "/App.vcproj";
        std::ofstream(dir + "/stdafx.h").close();   // the precompiled header the generated sources include
        driver::reset();
        boxes::clearRecorded();
    }
    void TearDown() override {
        for (const auto& e : driver::errors()) ADD_FAILURE() << "driver: " << e;
        driver::reset();
        EXPECT_EQ(0, runningWorkers());
    }
    std::string file(const std::string& name) const { return readFile(dir + "/" + name); }
    // Opens the wizard on the project as the IDE command does, lets the user act, closes it.
    void session(const std::function<void(CGeneratorDlg&)>& user) {
        ide::Workspace workspace;
        workspace.openProject(project);
        CGeneratorDlg wizard(workspace.dte());
        ASSERT_TRUE(wizard.IsVCProject());
        user(wizard);
        EXPECT_EQ(IDCANCEL, wizard.doModal());
        workspace.saveAll();
    }

    std::string dir;
    std::string project;
};

TEST_F(SessionTest, ChoicesOnTheClassPagesReachTheGeneratedCodeAndTheSettingsFile) {
    ProjectSettings atClose;
    session([&](CGeneratorDlg& wizard) {
        driver::load(std::string("wait\n") +
                     "select 1000 \"JNI Classes>Class Member Filters\"\n"
                     "select 1046 \"Local\"\n"
                     "select \"Classes\" \"pagefix.Widget\"\n"
                     "toggle \"Members\" \"" + widgetResize + "\"\n"
                     "select 1000 \"JNI Classes>Implement Native Methods\"\n"
                     "toggle 1071 \"pagefix.Widget\"\n"
                     "select 1000 \"JNI Classes>Implement Interfaces\"\n"
                     "toggle 1070 \"pagefix.Listener\"\n"
                     "select 1000 \"JNI Classes>Substitute Names\"\n"
                     "type 1038 \"width\"\n"
                     "type 1039 \"breadth\"\n"
                     "click 1004\n"
                     "click 1069\n"
                     "click 1\n");
        driver::push("keep the settings at the end", [&] { atClose = wizard.Settings(); });
        driver::load("escape\n");
    });
    for (const auto& box : boxes::recorded()) ADD_FAILURE() << box.caption << ": " << box.text;

    // The excluded member is absent, the substituted name and the method prefix are used, and
    // the class's natives have their C++ entry points.
    const std::string header = file("pagefix_WidgetJNIProxy.h");
    const std::string source = file("pagefix_WidgetJNIProxy.cpp");
    EXPECT_FALSE(contains(header + source, "resize"));
    EXPECT_TRUE(contains(header, "jint breadth;"));
    EXPECT_TRUE(contains(header, "jint get_breadth();"));
    EXPECT_FALSE(contains(header + source, "get_width"));
    EXPECT_TRUE(contains(source, "_ID, \"width\", \"I\")")) << "Java still knows it as width";
    EXPECT_TRUE(contains(header, "void mth_run();"));
    EXPECT_TRUE(contains(source, "JNIEXPORT jint JNICALL Java_pagefix_Widget_peek(JNIEnv* env, jobject obj, jint p0)"));
    EXPECT_TRUE(contains(source, "JNIEXPORT void JNICALL Java_pagefix_Widget_poke(JNIEnv* env, jobject obj)"));
    // The interface is implemented, not proxied; the other class is proxied.
    EXPECT_TRUE(exists(dir + "/pagefix_ListenerJNIImpl.h"));
    EXPECT_FALSE(exists(dir + "/pagefix_ListenerJNIProxy.h"));
    EXPECT_TRUE(contains(file("pagefix_ListenerJNIImpl.h"), "changed"));
    EXPECT_TRUE(contains(file("pagefix_PlainJNIProxy.h"), "mth_twice"));
    EXPECT_TRUE(contains(file("App.vcproj"), "pagefix_ListenerJNIImpl.cpp"));
    for (const char* generated : {"pagefix_WidgetJNIProxy.cpp", "pagefix_PlainJNIProxy.cpp", "pagefix_ListenerJNIImpl.cpp",
                                  "defproxies.cpp"}) {
        ASSERT_TRUE(exists(dir + "/" + generated)) << generated;
        EXPECT_EQ("", compile(dir, generated)) << generated;
    }

    // The saved file reads back into what the wizard held (but the facts it never stores).
    ProjectSettings reread;
    EXPECT_EQ(SettingsReadResult::Complete, ProjectSettingsFile(project).load(reread));
    for (auto& [name, settings] : atClose.selectedClasses) settings.bBytecodeMissing = settings.bHasNativeMethods = false;
    EXPECT_EQ(atClose, reread);
    EXPECT_EQ((MemberKeySet{"resize(II)V"}), reread.selectedClasses.at("pagefix.Widget").excludedMembers);
    EXPECT_TRUE(reread.selectedClasses.at("pagefix.Widget").bIsMethodsIml);
    EXPECT_TRUE(reread.selectedClasses.at("pagefix.Listener").bIsInterfaceIml);
    EXPECT_EQ((NameSubstitutionMap{{"width", "breadth"}}), reread.nameSubstitutions);
    EXPECT_TRUE(reread.MTHPX);
    EXPECT_FALSE(reread.FLDPX);

    // Opening the wizard again shows each choice on its page.
    boxes::clearRecorded();
    session([&](CGeneratorDlg&) {
        driver::load(std::string("wait\n") +
                     "select 1000 \"JNI Classes>Class Member Filters\"\n"
                     "select 1046 \"Local\"\n"
                     "expect rows \"Classes\" 2\n"
                     "select \"Classes\" \"pagefix.Widget\"\n");
        driver::push("the member tree", [&] {
            TreeView tree;
            tree.attach(driver::find("\"Members\""));
            HTREEITEM resize = driver::itemByPath(tree.hwnd(), widgetResize);
            ASSERT_TRUE(resize);
            EXPECT_FALSE(tree.getCheck(resize));
            EXPECT_FALSE(tree.getCheck(driver::itemByPath(tree.hwnd(), "Use Global Filter>Methods")));
            EXPECT_TRUE(tree.getCheck(driver::itemByPath(tree.hwnd(), "Use Global Filter")));
            EXPECT_FALSE(driver::itemByPath(tree.hwnd(), "Use Global Filter>Methods>native void poke();"))
                << "implemented natives are no choice";
        });
        driver::load("select 1000 \"JNI Classes>Implement Native Methods\"\nexpect rows 1071 1\n");
        driver::push("the natives page", [&] {
            ListView list;
            list.attach(driver::find("1071"));
            EXPECT_TRUE(list.getCheck(0));
        });
        driver::load("select 1000 \"JNI Classes>Implement Interfaces\"\nexpect rows 1070 1\n");
        driver::push("the interfaces page", [&] {
            ListView list;
            list.attach(driver::find("1070"));
            EXPECT_TRUE(list.getCheck(0));
        });
        driver::load("select 1000 \"JNI Classes>Substitute Names\"\nexpect rows 1037 1\n"
                     "expect checked 1069\nexpect unchecked 1068\n"
                     "select 1037 \"width\"\nexpect text 1039 \"breadth\"\nescape\n");
    });
    EXPECT_TRUE(boxes::recorded().empty());
}

} // namespace
