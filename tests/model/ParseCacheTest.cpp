// The bounded parse cache (trees dropped and read again from where they came from, trees that
// callers hold kept) and loads on several threads at once, each in a parse-cache scope.
#include "ClassFileAST.hpp"
#include "ClassFileLoader.hpp"
#include "MemberWalk.hpp"
#include "TestSupport.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <vector>
#include "Unheard.hpp"

namespace {

// All a load tells of a class, its whole tree and the members the walker delivers included.
struct Facts {
    bool loaded = false;
    std::string className;
    std::string modulePath;
    std::string version;
    bool isInterface = false;
    bool hasNativeMethods = false;
    std::size_t nodes = 0;
    std::uint64_t digest = 0;  // of every node's type and text, in preorder
    std::uint64_t members = 0; // of the walked members' kinds, names, descriptors and depths

    bool operator==(const Facts& o) const
    {
        return loaded == o.loaded && className == o.className && modulePath == o.modulePath &&
               version == o.version && isInterface == o.isInterface && hasNativeMethods == o.hasNativeMethods &&
               nodes == o.nodes && digest == o.digest && members == o.members;
    }
};

std::ostream& operator<<(std::ostream& out, const Facts& f)
{
    return out << (f.loaded ? f.className : "(not loaded)") << " from " << f.modulePath << ", " << f.nodes
               << " nodes, digest " << f.digest << ", members " << f.members;
}

void mix(std::uint64_t& h, const std::string& s)
{
    for (unsigned char c : s)
        h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xff) * 1099511628211ull;
}

Facts factsOf(const ClassFileLoader& loader, antlr::RefAST tree)
{
    Facts f;
    f.loaded = static_cast<bool>(tree);
    if (!tree)
        return f;
    f.className = loader.getClassName();
    f.modulePath = loader.getModulePath();
    f.version.assign(reinterpret_cast<const char*>(loader.version), 4);
    f.isInterface = loader.isInterface;
    f.hasNativeMethods = loader.hasNativeMethods;
    // The walk loads the super types again.
    RecordingReceiver receiver;
    walkClassMembers(receiver, tree, true, Unheard());
    std::uint64_t h = 14695981039346656037ull;
    for (const Delivered& m : receiver.members)
        for (const std::string& part :
             {std::to_string(m.kind), m.name, m.descriptor, std::to_string(m.flags), std::to_string(m.depth)})
            mix(h, part);
    f.members = h;
    h = 14695981039346656037ull;
    // Without recursion: a constant pool is a sibling chain of thousands. Children the parser
    // keeps unbuilt stay so, as the walker leaves them: it does not walk them built.
    std::vector<antlr::RefAST> pending{tree};
    while (!pending.empty()) {
        antlr::RefAST node = pending.back();
        pending.pop_back();
        for (; node; node = node->getNextSibling()) {
            ++f.nodes;
            mix(h, std::to_string(node->getType()));
            mix(h, node->getText());
            const auto* compact = dynamic_cast<const StringAST*>(node.get());
            if (compact != nullptr && compact->hasDeferredChildren())
                continue;
            if (antlr::RefAST child = node->getFirstChild())
                pending.push_back(child);
        }
    }
    f.digest = h;
    return f;
}

Facts load(const std::string& name, ClassLoadProblems& problems = Unheard())
{
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, name, std::string(), problems);
    return factsOf(loader, tree);
}

// Every `step`-th class of an archive, by internal name.
std::vector<std::string> classesOf(const std::string& archive, std::size_t step)
{
    std::vector<std::string> entries, names;
    listClassEntries(archive, entries);
    for (std::size_t i = 0; i < entries.size(); i += step) {
        const std::string name = entries[i].substr(0, entries[i].size() - 6);
        if (name != "module-info")
            names.push_back(name);
    }
    return names;
}

// The shared cache's budget back to its default, and an empty class path, whatever a test did.
class ParseCacheTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        setParseCacheBudget(defaultParseCacheBudget);
        classPathOf({});
    }
};

TEST_F(ParseCacheTest, DroppedTreesComeBackWithTheSameFactsAndHeldTreesStay)
{
    resetClassPath(MODEL_JAVA_HOME);
    const std::vector<std::string> names = classesOf(MODEL_JAVA_HOME "/jmods/java.base.jmod", 97);
    ASSERT_GT(names.size(), 40u);
    std::vector<Facts> first;
    for (const std::string& name : names)
        first.push_back(load(name));

    resetClassPath(MODEL_JAVA_HOME);
    setParseCacheBudget(4);
    ClassFileLoader heldLoader;
    antlr::RefAST held;
    heldLoader.loadClass(held, names[0], std::string(), Unheard());
    ASSERT_TRUE(held);
    ClassFileLoader droppedLoader;
    antlr::RefAST dropped;
    droppedLoader.loadClass(dropped, names[1], std::string(), Unheard());
    const antlr::AST* droppedNode = dropped.get();
    dropped = antlr::nullAST;
    for (std::size_t round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(load(names[i]), first[i]) << "round " << round;

    ClassFileLoader again;
    antlr::RefAST tree;
    again.loadClass(tree, names[0], std::string(), Unheard());
    EXPECT_EQ(tree.get(), held.get()) << "a tree a caller holds is not dropped";
    again.loadClass(tree, names[1], std::string(), Unheard());
    EXPECT_NE(tree.get(), droppedNode) << "a tree nobody holds is dropped beyond the budget";
    EXPECT_TRUE(isClassCached(names[1])) << "a dropped class still counts as cached";
    EXPECT_GT(cachedClassCount(), names.size()) << "dropped classes and their super types count too";
}

// A class read again after its tree was dropped comes from where it came from, though an entry
// that the class path searches first has a class of that name: a class file opened by its path,
// and a class found in the module archive its load named.
TEST_F(ParseCacheTest, ADroppedClassIsReadAgainFromWhereItWasFound)
{
    const std::string dir = makeTempDir();
    // "a" is searched before "b"; its Alpha is the same class but for the minor version.
    std::vector<unsigned char> bytes = readFile(fixtureClasses() + "/lookup/Alpha.class");
    for (const char* root : {"/a", "/b"}) {
        ::mkdir((dir + root).c_str(), 0755);
        ::mkdir((dir + root + "/lookup").c_str(), 0755);
    }
    writeFile(dir + "/b/lookup/Alpha.class", bytes);
    writeFile(dir + "/b/lookup/Beta.class", readFile(fixtureClasses() + "/lookup/Beta.class"));
    bytes[5] = 1;
    writeFile(dir + "/a/lookup/Alpha.class", bytes);
    // The classes that push Alpha out of the cache live in "a" too: the fixture folder has an
    // Alpha of its own and, searched in byte order of the paths, may come before "a".
    const std::vector<std::string> others = {"walk/B", "walk/C", "walk/I", "walk/J", "walk/K", "walk/IK"};
    std::filesystem::copy(fixtureClasses() + "/walk", dir + "/a/walk");

    struct Case {
        const char* name;
        bool byPath;
    } cases[] = {{"opened by its path", true}, {"found in the entry its load named", false}};
    for (const Case& c : cases) {
        classPathOf({dir + "/a"});
        setParseCacheBudget(2);
        ClassFileLoader loader;
        antlr::RefAST tree;
        if (c.byPath)
            loader.loadClassFile(tree, dir + "/b/lookup/Alpha.class", Unheard());
        else
            loader.loadClass(tree, "lookup.Alpha", dir + "/b", Unheard());
        ASSERT_TRUE(tree) << c.name;
        const Facts original = factsOf(loader, tree);
        EXPECT_EQ(original.version[1], '\0') << c.name;
        tree = antlr::nullAST;
        for (const std::string& other : others)
            ASSERT_TRUE(load(other).loaded) << other;
        EXPECT_EQ(load("lookup.Alpha"), original) << c.name;

        // Removed from the cache, the class is searched for afresh.
        removeCachedClass("lookup.Alpha");
        EXPECT_FALSE(isClassCached("lookup/Alpha")) << c.name;
        const Facts fresh = load("lookup.Alpha");
        EXPECT_EQ(fresh.version[1], '\1') << c.name << ": the first entry of the class path gives it now";
    }
}

// Four threads, each in a parse-cache scope of its own (small, so that trees are dropped and
// read again while the others read), load the same classes of java.base and guava in different
// orders; every class comes out as one thread alone loads it.
TEST_F(ParseCacheTest, ScopesOnFourThreadsLoadWhatOneThreadLoads)
{
    const std::string guava = "/usr/share/java/guava.jar";
    resetClassPath(MODEL_JAVA_HOME);
    addClassPathEntry(guava);
    std::vector<std::string> names = classesOf(MODEL_JAVA_HOME "/jmods/java.base.jmod", 13);
    const std::vector<std::string> fromGuava = classesOf(guava, 5);
    ASSERT_GT(fromGuava.size(), 100u) << "guava.jar (Debian package libguava-java)";
    names.insert(names.end(), fromGuava.begin(), fromGuava.end());
    names.push_back("no/such/Class");

    std::vector<Facts> expected;
    {
        const ParseCacheScope scope;
        for (const std::string& name : names)
            expected.push_back(load(name));
    }
    resetClassPath(MODEL_JAVA_HOME);
    addClassPathEntry(guava);

    constexpr int threads = 4;
    std::vector<std::vector<Facts>> seen(threads, std::vector<Facts>(names.size()));
    std::vector<std::size_t> problems(threads);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
        running.emplace_back([&, t] {
            const ParseCacheScope scope(t == 0 ? defaultParseCacheBudget : 16 * t);
            ClassLoadProblems collected;
            for (std::size_t k = 0; k < names.size(); ++k) {
                // Each thread starts at another place and half of them go backwards.
                std::size_t i = (k + t * names.size() / threads) % names.size();
                if (t % 2)
                    i = names.size() - 1 - i;
                seen[t][i] = load(names[i], collected);
            }
            problems[t] = collected.all().size();
        });
    for (std::thread& t : running)
        t.join();
    for (int t = 0; t < threads; ++t) {
        for (std::size_t i = 0; i < names.size(); ++i)
            ASSERT_EQ(seen[t][i], expected[i]) << "thread " << t << ", " << names[i];
        EXPECT_GE(problems[t], 1u) << "each thread hears of its own missing classes";
    }
    EXPECT_FALSE(expected.back().loaded);
    EXPECT_TRUE(expected.front().loaded);
}

} // namespace
