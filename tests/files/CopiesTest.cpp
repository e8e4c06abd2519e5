// A process in which libraries loaded by a host use the files layer: a host that links nothing of
// the project loads a library linked as the add-in is (with libplatform_win32.so) and one that
// uses the layer alone, each hiding all but a few functions. Both use the one copy of the layer
// in the process: each knows the other's anchors and sweeps, also after one was unloaded, and
// one loaded, used and unloaded tens of times leaves nothing behind.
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

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// The sanitizers' runtimes define it; g++ ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif
#endif

using testsupport::readFile;

namespace {

// The library's exports, found by name.
class Library {
public:
    explicit Library(const std::string& file) : file_(file), handle_(::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        if (handle_ == nullptr)
            ADD_FAILURE() << ::dlerror();
    }
    ~Library() { unload(); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // Where the library's image begins.
    std::uintptr_t base() const {
        link_map* map = nullptr;
        return ::dlinfo(handle_, RTLD_DI_LINKMAP, &map) == 0 ? map->l_addr : 0;
    }
    // Unloads the library; answers whether it has left the process: the loader no longer knows
    // it, and nothing of its file is mapped.
    bool unload() {
        if (handle_ != nullptr)
            ::dlclose(handle_);
        handle_ = nullptr;
        void* still = ::dlopen(file_.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (still != nullptr)
            ::dlclose(still);
        return still == nullptr && testsupport::mappedRange(file_).first == 0;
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
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (std::string(e->d_name).find(".nuvix-") != std::string::npos)
                names.insert(e->d_name);
        ::closedir(d);
    }
    return names;
}

// Watches what is opened in a folder: the names of the files opened there since the watch began.
class Opened {
public:
    explicit Opened(const std::string& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(fd_, 0);
        EXPECT_GE(::inotify_add_watch(fd_, folder.c_str(), IN_OPEN), 0);
    }
    ~Opened() { ::close(fd_); }
    std::set<std::string> names() {
        std::set<std::string> opened;
        alignas(inotify_event) char events[4096];
        for (ssize_t n; (n = ::read(fd_, events, sizeof events)) > 0;) {
            for (char* at = events; at < events + n;) {
                const auto* event = reinterpret_cast<inotify_event*>(at);
                if (event->len > 0)
                    opened.insert(event->name);
                at += sizeof(inotify_event) + event->len;
            }
        }
        return opened;
    }

private:
    int fd_;
};

class Copies : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/copies XXXXXX";
        ASSERT_NE(::mkdtemp(&pattern[0]), nullptr);
        dir = pattern;
    }
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf " + shellQuoted(dir)).c_str()), 0); }

    std::string path(const std::string& name) const { return dir + "/" + name; }

    std::string dir;
};

// The heap this process has in use, in bytes, as the allocator in use counts it: a sanitizer's
// allocator stands in for the C library's under a sanitizer.
std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return ::mallinfo2().uordblks;
#endif
}

} // namespace

// As an IDE whose user unchecks the add-in and checks it again, forty times: each load writes,
// sweeps and keeps a file pending in the same folder, the host writes there between the loads,
// and, where the loader lets it, some loads find the library's old place taken and land
// elsewhere. The library leaves the process at each unload, the next load works wherever it
// lands, and nothing of a load stays on the heap.
TEST_F(Copies, ALibraryLinkedAsTheAddInComesAndGoesTensOfTimesInBoundedMemory) {
    const std::string folder = path("project");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const int cycles = 40, warmUp = 10;
    std::uintptr_t first = 0;
    std::size_t length = 0;
    std::size_t heapAfterWarmUp = 0;
    int elsewhere = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        // The old place taken, when nothing else (the loader, a sanitizer) took it meanwhile.
        void* taken = MAP_FAILED;
        if (cycle % 2 == 1)
            taken = ::mmap(reinterpret_cast<void*>(first), length, PROT_NONE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        if (taken != MAP_FAILED && taken != reinterpret_cast<void*>(first)) {
            ::munmap(taken, length);
            taken = MAP_FAILED;
        }
        Library library(ADDIN_LIKE_LIBRARY);
        ASSERT_TRUE(library.loaded());
        if (cycle == 0) {
            first = library.base();
            length = testsupport::mappedRange(ADDIN_LIKE_LIBRARY).second - first;
        }
        if (taken != MAP_FAILED) {
            EXPECT_NE(library.base(), first);
            ++elsewhere;
            ::munmap(taken, length);
        }

        EXPECT_EQ(library.write(folder + "/settings.xml", "<settings cycle=\"" + std::to_string(cycle) + "\"/>\n"), 0);
        EXPECT_EQ(library.batch(folder, 8), 0);
        EXPECT_EQ(library.hold(folder + "/pending.h"), 0);
        EXPECT_EQ(library.sweep(folder), 0u) << "its own pending file stays";
        EXPECT_EQ(ours(folder).size(), 2u) << "the pending file and its anchor";
        library.drop();
        EXPECT_TRUE(library.unload()) << "the library has left the process";
        EXPECT_EQ(ours(folder), std::set<std::string>());

        // The host's own file, written as an IDE writes its files.
        const std::string host = folder + "/host.txt";
        std::ofstream(host + ".new") << "the host's, cycle " << cycle << "\n";
        ASSERT_EQ(std::rename((host + ".new").c_str(), host.c_str()), 0);
        EXPECT_EQ(readFile(folder + "/settings.xml"), "<settings cycle=\"" + std::to_string(cycle) + "\"/>\n");
        if (cycle + 1 == warmUp)
            heapAfterWarmUp = heapInUse();
    }
    EXPECT_NE(testsupport::mappedRange(FILES_LIBRARY).first, 0u) << "the files layer stays, with what it knows";
    const double heapPerCycle = (double(heapInUse()) - double(heapAfterWarmUp)) / (cycles - warmUp);
    std::printf("per cycle: heap %+.0f bytes; %d of %d loads elsewhere\n", heapPerCycle, elsewhere, cycles);
    // A record left behind by each load, or an anchor's entry, would be tens of bytes a cycle.
    EXPECT_LE(heapPerCycle, 16.0);
}

// Two libraries at once, one linked as the add-in is and one that uses the files layer without
// the registry library, each first to write: a sweep of one never opens an anchor the other holds
// (where a lock is the process's, as over a network file system, that would give up the other's
// lock), and a folder or target swept by one is not swept again by the other, nor by the first
// loaded again after it was unloaded.
TEST_F(Copies, TwoLibrariesSeeEachOthersWriters) {
    const struct {
        const char* name;
        const char* folder;
        const char* first;
        const char* second;
    } orders[] = {{"the one without the registry first", "plain-first", PLAIN_LIBRARY, ADDIN_LIKE_LIBRARY},
                  {"the one linked as the add-in first", "addin-first", ADDIN_LIKE_LIBRARY, PLAIN_LIBRARY}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order.name);
        const std::string round = path(order.folder);
        const std::string folder = round + "/shared", swept = round + "/swept", fresh = round + "/fresh";
        for (const std::string& f : {round, folder, swept, fresh})
            ASSERT_EQ(::mkdir(f.c_str(), 0755), 0);
        auto first = std::make_unique<Library>(order.first);
        Library second(order.second);
        ASSERT_TRUE(first->loaded() && second.loaded());

        // Each keeps a file pending in turn; the other sweeps that folder, opening none of its
        // files, and writes a batch there, which sweeps it too.
        for (Library* holder : {first.get(), &second}) {
            Library& other = holder == first.get() ? second : *first;
            ASSERT_EQ(holder->hold(folder + "/pending.h"), 0);
            const std::set<std::string> pending = ours(folder);
            ASSERT_EQ(pending.size(), 2u);
            Opened opened(folder);
            EXPECT_EQ(other.sweep(folder), 0u);
            EXPECT_EQ(other.batch(folder, 2), 0);
            const std::set<std::string> seen = opened.names();
            for (const std::string& name : pending) {
                EXPECT_EQ(seen.count(name), 0u) << name << " was opened by the other's sweep";
                EXPECT_EQ(ours(folder).count(name), 1u) << name;
            }
            holder->drop();
            EXPECT_EQ(ours(folder), std::set<std::string>());
        }

        // A folder the first swept whole is not swept again for a target by the second, nor by the
        // first once loaded again; a target one swept the leftovers of is not swept again by the
        // other.
        EXPECT_EQ(first->sweep(swept), 0u);
        ASSERT_EQ(first->killWriter(swept + "/settings.xml"), 0);
        EXPECT_EQ(second.sweepOnce(swept + "/settings.xml"), 0u);
        EXPECT_TRUE(first->unload());
        first = std::make_unique<Library>(order.first);
        EXPECT_EQ(first->sweepOnce(swept + "/settings.xml"), 0u);
        EXPECT_EQ(ours(swept).size(), 2u) << "the killed writer's file and anchor, for a run that sweeps the folder";

        ASSERT_EQ(first->killWriter(fresh + "/settings.xml"), 0);
        EXPECT_EQ(second.sweepOnce(fresh + "/settings.xml"), 1u);
        ASSERT_EQ(second.killWriter(fresh + "/settings.xml"), 0);
        EXPECT_EQ(first->sweepOnce(fresh + "/settings.xml"), 0u);
        EXPECT_EQ(first->sweep(fresh), 1u);
        EXPECT_EQ(ours(fresh), std::set<std::string>());
    }
}
