// A process that holds the files layer more than once: a host that links nothing of the project
// loads a library linked as the add-in is (a copy of the layer of its own, and
// libplatform_win32.so with another), uses it, unloads it and loads it again, tens of times,
// writing into the same folder meanwhile; and two such copies at once, each knowing the other's
// anchors and sweeps, which outlive a copy that is unloaded.
#include <gtest/gtest.h>

#include "FileText.hpp"
#include "Mappings.hpp"
#include "Shell.hpp"

#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using testsupport::readFile;

namespace {

// The library's exports, found by name.
class Copy {
public:
    explicit Copy(const std::string& file) : file_(file), handle_(::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        if (handle_ == nullptr)
            ADD_FAILURE() << ::dlerror();
    }
    ~Copy() { unload(); }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // Where the library's image begins.
    std::uintptr_t base() const {
        link_map* map = nullptr;
        return ::dlinfo(handle_, RTLD_DI_LINKMAP, &map) == 0 ? map->l_addr : 0;
    }
    // Unloads the library; answers whether it has left the process.
    bool unload() {
        if (handle_ != nullptr)
            ::dlclose(handle_);
        handle_ = nullptr;
        void* still = ::dlopen(file_.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (still != nullptr)
            ::dlclose(still);
        return still == nullptr;
    }

    int write(const std::string& path, const std::string& text) {
        return call<int (*)(const char*, const char*)>("copy_write")(path.c_str(), text.c_str());
    }
    int batch(const std::string& folder, int count) {
        return call<int (*)(const char*, int)>("copy_batch")(folder.c_str(), count);
    }
    int hold(const std::string& path) { return call<int (*)(const char*)>("copy_hold")(path.c_str()); }
    void drop() { call<void (*)()>("copy_drop")(); }
    std::size_t sweep(const std::string& folder) {
        return call<std::size_t (*)(const char*)>("copy_sweep")(folder.c_str());
    }
    std::size_t sweepOnce(const std::string& target) {
        return call<std::size_t (*)(const char*)>("copy_sweep_once")(target.c_str());
    }
    int killWriter(const std::string& target) {
        return call<int (*)(const char*)>("copy_kill_writer")(target.c_str());
    }

private:
    template <class F>
    F call(const char* name) {
        void* found = handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
        if (found == nullptr)
            throw std::runtime_error(std::string("no ") + name);
        return reinterpret_cast<F>(found);
    }

    std::string file_;
    void* handle_;
};

// The names in folder that writers of the files layer make: temporary files and anchors.
std::set<std::string> ours(const std::string& folder) {
    std::set<std::string> names;
    for (const std::string& name : [&] {
             std::vector<std::string> all;
             if (DIR* d = ::opendir(folder.c_str())) {
                 while (const dirent* e = ::readdir(d))
                     all.push_back(e->d_name);
                 ::closedir(d);
             }
             return all;
         }())
        if (name.find(".nuvix-") != std::string::npos)
            names.insert(name);
    return names;
}

class Copies : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = COPIES_TEMP_DIR "/copies XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf " + shellQuoted(dir)).c_str()), 0); }

    std::string path(const std::string& name) const { return dir + "/" + name; }
    // The library under another name: loaded beside the first, as a library of its own.
    std::string secondFile() {
        const std::string file = path("libsecondcopy.so");
        std::ofstream(file, std::ios::binary) << readFile(COPY_LIBRARY);
        return file;
    }

    std::string dir;
};

// The heap this process has in use, and its resident memory, in bytes.
std::size_t heapInUse() { return ::mallinfo2().uordblks; }
std::size_t resident() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, pages = 0;
    statm >> size >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

} // namespace

// As an IDE whose user unchecks the add-in and checks it again, forty times: each load writes,
// sweeps and keeps a file pending in the same folder, the host writes there between the loads,
// and every other load finds its old place taken. Nothing of a load stays in the host.
TEST_F(Copies, AnAddInsCopyComesAndGoesTensOfTimesInBoundedMemory) {
    const std::string folder = path("project");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const int cycles = 40, warmUp = 10;
    std::uintptr_t first = 0;
    std::size_t length = 0;
    std::size_t heapAfterWarmUp = 0, residentAfterWarmUp = 0;
    int old = 0, elsewhere = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        void* taken = MAP_FAILED;
        if (cycle % 2 == 1) {
            taken = ::mmap(reinterpret_cast<void*>(first), length, PROT_NONE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
            ASSERT_EQ(taken, reinterpret_cast<void*>(first)) << "the library's old place is free";
        }
        Copy copy(COPY_LIBRARY);
        ASSERT_TRUE(copy.loaded());
        if (cycle == 0) {
            first = copy.base();
            length = testsupport::mappedRange(COPY_LIBRARY).second - first;
        }
        (copy.base() == first ? old : elsewhere) += 1;
        if (taken != MAP_FAILED) {
            EXPECT_NE(copy.base(), first);
            ::munmap(taken, length);
        }

        EXPECT_EQ(copy.write(folder + "/settings.xml", "<settings cycle=\"" + std::to_string(cycle) + "\"/>\n"), 0);
        EXPECT_EQ(copy.batch(folder, 8), 0);
        EXPECT_EQ(copy.hold(folder + "/pending.h"), 0);
        EXPECT_EQ(copy.sweep(folder), 0u) << "its own pending file stays";
        EXPECT_EQ(ours(folder).size(), 2u) << "the pending file and its anchor";
        copy.drop();
        EXPECT_TRUE(copy.unload()) << "the library has left the process";
        EXPECT_EQ(ours(folder), std::set<std::string>());

        // The host's own file, written as an IDE writes its files.
        const std::string host = folder + "/host.txt";
        std::ofstream(host + ".new") << "the host's, cycle " << cycle << "\n";
        ASSERT_EQ(std::rename((host + ".new").c_str(), host.c_str()), 0);
        EXPECT_EQ(readFile(folder + "/settings.xml"), "<settings cycle=\"" + std::to_string(cycle) + "\"/>\n");
        if (cycle + 1 == warmUp) {
            heapAfterWarmUp = heapInUse();
            residentAfterWarmUp = resident();
        }
    }
    EXPECT_GT(old, 0) << "some loads came back to the old place";
    EXPECT_EQ(elsewhere, cycles / 2);
    const double heapPerCycle = (double(heapInUse()) - double(heapAfterWarmUp)) / (cycles - warmUp);
    const double residentPerCycle = (double(resident()) - double(residentAfterWarmUp)) / (cycles - warmUp);
    std::printf("per cycle: heap %+.0f bytes, resident %+.0f bytes\n", heapPerCycle, residentPerCycle);
    // A state left behind by each load, or an anchor's entry, would be hundreds of bytes a cycle.
    EXPECT_LE(heapPerCycle, 32.0);
    EXPECT_LE(residentPerCycle, 1024.0);
}

// Two copies at once, as a host's own and an add-in's: a sweep of one never looks at an anchor of
// the other (where a lock is the process's, as over a network file system, that would give up
// the other's lock), and a folder or target swept by one is not swept again by the other, nor by
// a copy loaded after the first was unloaded.
TEST_F(Copies, EachCopyKnowsTheOthersAnchorsAndSweeps) {
    const std::string folder = path("shared"), swept = path("swept"), fresh = path("fresh");
    for (const std::string& f : {folder, swept, fresh})
        ASSERT_EQ(::mkdir(f.c_str(), 0755), 0);
    auto first = std::make_unique<Copy>(COPY_LIBRARY);
    Copy second(secondFile());
    ASSERT_TRUE(first->loaded() && second.loaded());

    // The first keeps a file pending; the second sweeps that folder, opening none of the first's
    // files.
    ASSERT_EQ(first->hold(folder + "/pending.h"), 0);
    const std::set<std::string> pending = ours(folder);
    ASSERT_EQ(pending.size(), 2u);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, folder.c_str(), IN_OPEN), 0);
    EXPECT_EQ(second.sweep(folder), 0u);
    EXPECT_EQ(second.batch(folder, 2), 0) << "a batch sweeps its folder too";
    std::set<std::string> opened;
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;)
        for (char* at = events; at < events + n; at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len)
            if (reinterpret_cast<inotify_event*>(at)->len > 0)
                opened.insert(reinterpret_cast<inotify_event*>(at)->name);
    ::close(watch);
    for (const std::string& name : pending)
        EXPECT_EQ(opened.count(name), 0u) << name << " was opened by the other copy's sweep";
    for (const std::string& name : pending)
        EXPECT_EQ(ours(folder).count(name), 1u) << name;
    first->drop();
    EXPECT_EQ(ours(folder), std::set<std::string>());

    // A folder the first swept whole is not swept again for a target by the second, nor by the
    // first once loaded again; a target one swept the leftovers of is not swept again by the other.
    EXPECT_EQ(first->sweep(swept), 0u);
    ASSERT_EQ(first->killWriter(swept + "/settings.xml"), 0);
    EXPECT_EQ(second.sweepOnce(swept + "/settings.xml"), 0u);
    EXPECT_TRUE(first->unload());
    first = std::make_unique<Copy>(COPY_LIBRARY);
    EXPECT_EQ(first->sweepOnce(swept + "/settings.xml"), 0u);
    EXPECT_EQ(ours(swept).size(), 2u) << "the killed writer's file and anchor, for a run that sweeps the folder";

    ASSERT_EQ(first->killWriter(fresh + "/settings.xml"), 0);
    EXPECT_EQ(second.sweepOnce(fresh + "/settings.xml"), 1u);
    ASSERT_EQ(second.killWriter(fresh + "/settings.xml"), 0);
    EXPECT_EQ(first->sweepOnce(fresh + "/settings.xml"), 0u);
    EXPECT_EQ(first->sweep(fresh), 1u);
    EXPECT_EQ(ours(fresh), std::set<std::string>());
}
