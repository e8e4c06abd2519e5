// A whole session in the wizard, scripted as a user would work (session.script), on a
// temporary JRE tree in the registry and this machine's JDK; then the settings files, the
// class path and JAVA_HOME are as the pages leave them. The wizard is closed while a worker
// runs, and the close completes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "ClassFileLoader.hpp"
#include "GeneratorDlg.hpp"
#include "JvmRegistryFixtures.hpp"
#include "JvmModulePagesSupport.hpp"
#include "ui/driver.h"
#include "ui/msgbox.h"
#include "ui/thread.h"

using namespace ui;
using namespace jvm_module_pages;

namespace {

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool onClassPath(const std::string& entry) {
    const auto entries = classPathEntries();
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

class SessionTest : public WizardPagesTest {};

TEST_F(SessionTest, DefineAJvmAddModulesPickClassesRemoveOneAndClose) {
    namespace jvmreg = testsupport::jvmreg;
    const std::string jdk = JVM_MODULE_PAGES_JAVA_HOME;
    const std::string old = makeOldJdk("jdk14");
    const std::string jar = dir + "/p16fix.jar";
    const std::string classFile = std::string(JVM_MODULE_PAGES_LOOSE) + "/p16loose/Loose.class";
    copyFile(JVM_MODULE_PAGES_JAR, jar);
    testsupport::reg::load(jvmreg::key(jvmreg::sunJre, jvmreg::current("1.4")) +
                           jvmreg::version(jvmreg::sunJre, "1.4", jvmreg::home(old + "/jre")) +
                           jvmreg::key(jvmreg::sunJdk, jvmreg::current("1.4")) +
                           jvmreg::version(jvmreg::sunJdk, "1.4", jvmreg::home(old)));

    std::string script = readFile(JVM_MODULE_PAGES_SOURCE_DIR "/session.script");
    script = replaceAll(replaceAll(replaceAll(script, "@JDK@", jdk), "@JAR@", jar), "@CLASS@", classFile);

    std::atomic<bool> armed{false};
    std::atomic<bool> blocked{false};
    auto wizard = openWizard();
    CSelectClassesPage& selectPage = wizard->SelectClassesPage();
    selectPage.WatchSteps([&](std::size_t) {
        if (!armed) return;
        blocked = true;
        wakeWaitingThreads();
        while (!selectPage.StopRequested()) std::this_thread::yield();
    });
    driver::load(script);
    driver::push("look at the JVMs and the classes", [&] {
        HWND jvms = GetDlgItem(wizard->InstalledJvmsPage().hwnd(), 1003);
        EXPECT_EQ((std::vector<std::string>{"SUN1.4", "JDK17"}), rowTexts(jvms));
        EXPECT_EQ((std::vector<bool>{false, true}), rowChecks(jvms));
        HWND classes = GetDlgItem(wizard->CurrentPage()->hwnd(), 1029);
        EXPECT_EQ((std::vector<std::string>{"p16loose.Loose", "p16fix.Shape", "java.lang.String"}), rowTexts(classes));
        // A class of the JDK keeps no module; its Location is where the class path finds it.
        EXPECT_EQ((std::vector<std::string>{JVM_MODULE_PAGES_LOOSE, jar, jdk + "/jmods/java.base.jmod"}),
                  columnTexts(classes, 1));
    });
    // Close while a worker removes a class: the close waits for it and completes.
    driver::load("select 1029 \"java.lang.String\"\n");
    driver::push("slow the next worker down", [&] { armed = true; });
    driver::load("click 1006\n");
    driver::push("wait until the worker is held", [&] { waitServing([&] { return blocked.load(); }); });
    driver::load("escape\n");
    EXPECT_EQ(IDCANCEL, wizard->doModal());
    EXPECT_EQ(0, runningWorkers());
    EXPECT_TRUE(boxes::recorded().empty());

    // The global settings file: the JVM defined here is current and defined by hand, with the
    // JDK's archives and module archives as its libraries.
    const GlobalSettings globals = readGlobals();
    EXPECT_EQ("JDK17", globals.currentJvm.name);
    EXPECT_EQ(jdk, globals.currentJvm.jreHome);
    EXPECT_EQ(jdk, globals.currentJvm.jdkHome);
    EXPECT_EQ(1u, globals.currentJvm.jreLibraries.count(jdk + "/jmods/java.base.jmod"));
    EXPECT_EQ(1u, globals.currentJvm.jreLibraries.count(jdk + "/lib/jrt-fs.jar"));
    ASSERT_EQ(1u, globals.extraJvms.size());
    EXPECT_EQ("JDK17", globals.extraJvms.begin()->name);
    EXPECT_TRUE(globals.addedPaths.empty());

    // The project settings file as StoreSettings wrote it.
    const ProjectSettings stored = readProjectSettings();
    EXPECT_EQ((ModuleMap{{jar, MODULE_ARCHIVE}, {classFile, MODULE_CLASS}}), stored.moduleMap);
    std::vector<std::string> names;
    for (const auto& entry : stored.selectedClasses) names.push_back(entry.first);
    EXPECT_EQ((std::vector<std::string>{"java.lang.String", "p16fix.Shape", "p16loose.Loose"}), names);
    EXPECT_EQ(jar, stored.selectedClasses.at("p16fix.Shape").strClassPath);
    EXPECT_TRUE(stored.selectedClasses.at("p16fix.Shape").bIsInterface);
    EXPECT_EQ(JVM_MODULE_PAGES_LOOSE, stored.selectedClasses.at("p16loose.Loose").strClassPath);
    EXPECT_EQ("", stored.selectedClasses.at("java.lang.String").strClassPath);
    EXPECT_EQ(1u, wizard->Settings().selectedClasses.count("java.lang.String"))
        << "the worker stopped before it forgot the class";

    // The class path: the JDK's modules, the modules that classes came from, no old JRE.
    EXPECT_TRUE(onClassPath(jdk + "/jmods/java.base.jmod"));
    EXPECT_TRUE(onClassPath(jar));
    EXPECT_TRUE(onClassPath(JVM_MODULE_PAGES_LOOSE));
    EXPECT_FALSE(onClassPath(old + "/jre/lib/a.jar"));
    EXPECT_FALSE(isClassCached("p16fix.Circle")) << "the removed class left the cache";
    EXPECT_EQ(jdk, std::string(std::getenv("JAVA_HOME")));
}

} // namespace
