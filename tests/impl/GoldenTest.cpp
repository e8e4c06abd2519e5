// Generated implementations against golden files: interfaces chosen for their shapes, written
// by the run's own writer. Run with PROXY_UPDATE_GOLDEN=1 to rewrite them after a deliberate
// change, and read the diff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ClassFileLoader.hpp"
#include "GeneratorOptions.hpp"
#include "Golden.hpp"
#include "InterfaceImplementation.hpp"
#include "Shell.hpp"
#include "StringUtil.hpp"
#include "ProxyGenerator.hpp"
#include "TestSupport.hpp"
#include "TempFolders.hpp"

TEST(Golden, ImplementationTexts) {
    struct Case {
        const char* scenario;
        const char* interfaceName;
    };
    const Case cases[] = {
        // Java 7 class files, whose interfaces hold no bridges: a result narrowed by a
        // subinterface, and parameters narrowed by a generic one.
        {"narrowed_result", "implfix7.Named"},
        {"narrowed_parameter", "implfix7.Rank"},
        {"narrowed_generic", "implfix7.StrBox"},
        {"nested", "implfix.Outer$Entry"},
        // toString and equals redeclared from Object.
        {"object_methods", "implgold.Label"},
        // Overloads: entry points whose names carry their parameters.
        {"overloads", "implfix.Overloads"},
    };
    impltest::useFixtureClassPath();
    const std::string folder = testsupport::makeTempFolder("golden") + "/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        GenerationContext run;
        ProxyGenerator generator(run, c.interfaceName);
        ASSERT_TRUE(writeInterfaceImpl(generator, folder, true)) << c.interfaceName;
        const std::string stem = replaceChar(c.interfaceName, '.', '_') + "JNIImpl";
        const std::string golden = std::string(IMPL_GOLDEN) + "/" + c.scenario;
        testsupport::expectGolden(golden, stem + ".h", impltest::readFile(folder + stem + ".h"));
        testsupport::expectGolden(golden, stem + ".cpp", impltest::readFile(folder + stem + ".cpp"));
    }
    EXPECT_EQ(std::system(("rm -rf " + shellQuoted(folder)).c_str()), 0);
}
