// Every class of two large real archives loads and walks without a crash.
#include "ClassFileLoader.hpp"
#include "MemberWalk.hpp"
#include "TestSupport.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include "Unheard.hpp"

namespace {

// Counts every field, method and constructor the walk reports into it; the interface flag is
// ignored.
class Counting : public MemberReceiver {
public:
    std::size_t members = 0;
    void setIsInterface(bool) override {}
    void addField(const FieldInfo&, unsigned short) override { ++members; }
    void addMethod(const MethodInfo&, unsigned short) override { ++members; }
    void addConstructor(const MethodInfo&, unsigned short) override { ++members; }
};

void loadAndWalkAll(const std::string& archive, const std::string& jreHome)
{
    // A missing archive skips the test rather than failing it.
    struct stat st;
    if (::stat(archive.c_str(), &st) != 0)
        GTEST_SKIP() << archive << " is not installed";
    resetClassPath(jreHome);
    addClassPathEntry(archive);
    std::vector<std::string> entries;
    int n = listClassEntries(archive, entries);
    ASSERT_GT(n, 0);
    std::size_t loaded = 0;
    std::size_t members = 0;
    // Standard error is captured across all loads so that, when some class fails, the first 2000
    // characters of what was printed go with the failure.
    testing::internal::CaptureStderr();
    for (const std::string& entry : entries) {
        // Drops the last six characters, the length of ".class": "a/B.class" becomes "a/B".
        std::string name = entry.substr(0, entry.size() - 6);
        ClassFileLoader loader;
        antlr::RefAST tree;
        loader.loadClass(tree, name, archive, Unheard());
        // A class that does not load leaves the tree empty and is not counted, so the check after
        // the loop fails.
        if (!tree)
            continue;
        ++loaded;
        EXPECT_EQ(loader.getClassName(), name);
        Counting counting;
        walkClassMembers(counting, tree, true, Unheard());
        members += counting.members;
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(loaded, entries.size()) << err.substr(0, 2000);
    // Holds only when the classes report more members in all than there are classes.
    EXPECT_GT(members, loaded);
}

TEST(Corpus, EveryJunitClassLoadsAndWalks)
{
    // Hamcrest, which junit builds on, is not on this class path: its types are reported missing.
    loadAndWalkAll(MODEL_JUNIT_JAR, MODEL_JAVA_HOME);
}

TEST(Corpus, EveryJavaBaseClassLoadsAndWalks)
{
    loadAndWalkAll(std::string(MODEL_JAVA_HOME) + "/jmods/java.base.jmod", MODEL_JAVA_HOME);
}

} // namespace
