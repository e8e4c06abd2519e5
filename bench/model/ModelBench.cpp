// model_bench [java-home]: loads every class of <home>/jmods/java.base.jmod by name through the
// class path (a fresh cache), then walks each one's members, and prints the rates and the
// memory that the parse cache holds.
#include "ArchiveReader.hpp"
#include "ClassFileLoader.hpp"
#include "MemberWalk.hpp"
#include "ParseClass.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

class Counting : public MemberReceiver {
public:
    std::size_t members = 0;
    void setIsInterface(bool) override {}
    void addField(const FieldInfo&, unsigned short) override { ++members; }
    void addMethod(const MethodInfo&, unsigned short) override { ++members; }
    void addConstructor(const MethodInfo&, unsigned short) override { ++members; }
};

long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes the allocator has handed out and not taken back.
std::size_t heapInUse() { return mallinfo2().uordblks; }

long peakKiB()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv)
{
    const std::string home = argc > 1 ? argv[1] : MODEL_BENCH_JAVA_HOME;
    const std::string jmod = home + "/jmods/java.base.jmod";
    std::vector<std::string> entries;
    if (listClassEntries(jmod, entries) <= 0) {
        std::fprintf(stderr, "no classes in %s\n", jmod.c_str());
        return 1;
    }
    std::vector<std::string> names;
    for (const std::string& e : entries)
        names.push_back(e.substr(0, e.size() - 6));

    resetClassPath(home);
    // Every class stays in the cache: the figures below are those of a cache that holds them all.
    setParseCacheBudget(2 * names.size());
    // The archive's index is built by the first lookup; it is no part of the cache.
    {
        ClassFileLoader loader;
        antlr::RefAST tree;
        ClassLoadProblems problems; // a bench of loads, not of what they meet
        loader.loadClass(tree, "java/lang/Object", std::string(), problems);
        removeCachedClass("java/lang/Object");
    }
    const long before = residentKiB();
    const std::size_t heapBefore = heapInUse();

    auto start = std::chrono::steady_clock::now();
    std::size_t loaded = 0;
    for (const std::string& name : names) {
        ClassFileLoader loader;
        antlr::RefAST tree;
        ClassLoadProblems problems;
        loader.loadClass(tree, name, std::string(), problems);
        loaded += tree ? 1 : 0;
    }
    const double loadTime = seconds(start);
    const long afterLoad = residentKiB();
    const std::size_t heapAfterLoad = heapInUse();

    start = std::chrono::steady_clock::now();
    std::size_t members = 0;
    for (const std::string& name : names) {
        ClassFileLoader loader;
        antlr::RefAST tree;
        ClassLoadProblems problems;
        loader.loadClass(tree, name, std::string(), problems);
        Counting counting;
        walkClassMembers(counting, tree, true, problems);
        members += counting.members;
    }
    const double walkTime = seconds(start);
    const std::size_t heapAfterWalk = heapInUse();

    // The parse alone, from bytes already in memory (super types are cache hits by now).
    std::vector<std::vector<unsigned char>> bytes(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string error;
        archive::readEntry(jmod, "classes/" + names[i] + ".class", bytes[i], error);
    }
    start = std::chrono::steady_clock::now();
    std::size_t parsed = 0;
    for (const std::vector<unsigned char>& b : bytes) {
        try {
            parsed += parseClassBytes(b.data(), b.size()).tree ? 1 : 0;
        } catch (...) {
        }
    }
    const double parseTime = seconds(start);

    std::printf("classes in java.base:      %zu (loaded %zu, cached %zu)\n", names.size(), loaded,
                cachedClassCount());
    std::printf("load through class path:   %.2f s, %.0f classes/s\n", loadTime, loaded / loadTime);
    std::printf("parse only, from memory:   %.2f s, %.0f classes/s\n", parseTime, parsed / parseTime);
    std::printf("walk (cache hits):         %.2f s, %.0f classes/s, %zu members delivered\n", walkTime,
                names.size() / walkTime, members);
    std::printf("parse cache memory:        %.1f KiB per class in use after loading, %.1f KiB after the walks "
                "(%.1f MiB resident growth while loading)\n",
                (heapAfterLoad - heapBefore) / 1024.0 / names.size(), (heapAfterWalk - heapBefore) / 1024.0 / names.size(),
                (afterLoad - before) / 1024.0);
    std::printf("peak resident memory:      %.1f MiB\n", peakKiB() / 1024.0);
    return loaded == names.size() ? 0 : 2;
}
