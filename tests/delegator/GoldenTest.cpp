// Generated delegators against golden files: classes chosen for their shapes, written by the
// run's own writer. Run with PROXY_UPDATE_GOLDEN=1 to rewrite them after a deliberate change, and
// read the diff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ClassFileLoader.hpp"
#include "Delegator.hpp"
#include "GeneratorOptions.hpp"
#include "Golden.hpp"
#include "ProxyGenerator.hpp"
#include "Shell.hpp"
#include "StringUtil.hpp"
#include "TestSupport.hpp"
#include "TempFolders.hpp"

TEST(Golden, DelegatorTexts) {
    struct Case {
        const char* scenario;
        const char* className;
    };
    const Case cases[] = {
        // Java 7 class files, whose interfaces hold no bridges: a result narrowed by a
        // subinterface, and a parameter narrowed by a generic one.
        {"narrowed_result", "dlgfix7.NamedPair"},
        {"narrowed_parameter", "dlggold7.Ranked"},
        // boolean addFirst(Object) of the class beside void addFirst(Object) of a newer form of
        // its interface.
        {"unrelated_results", "dlggold.Line"},
        // Members that name a nested class, "$" in a method's name, overloads.
        {"nested_types", "dlgfix.Nest"},
        {"nested_class", "dlgfix.Outer$Inner"},
        // Native, static and final methods beside delegated ones.
        {"natives", "dlggold.Natives"},
        {"interface", "dlgfix.Shape"},
        // A constructor that calls an abstract method.
        {"constructor_calls_abstract", "dlgfix.Tpl2"},
    };
    dlgtest::useFixtureClassPath();
    addClassPathEntry(DLG_CLASSES_OLD);
    const std::string folder = testsupport::makeTempFolder("golden") + "/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        GenerationContext run;
        ProxyGenerator generator(run, c.className);
        ASSERT_TRUE(writeDelegator(generator, folder, true)) << c.className;
        const std::string stem = replaceChar(c.className, '.', '_') + "JNIDelegator";
        const std::string golden = std::string(DLG_GOLDEN) + "/" + c.scenario;
        testsupport::expectGolden(golden, stem + ".h", dlgtest::readFile(folder + stem + ".h"));
        testsupport::expectGolden(golden, stem + ".cpp", dlgtest::readFile(folder + stem + ".cpp"));
    }
    EXPECT_EQ(std::system(("rm -rf " + shellQuoted(folder)).c_str()), 0);
}
