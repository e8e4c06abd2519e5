#include "ClassFileLoader.hpp"
#include "files/descriptors.h"
#include "text/shown.h"

#include "ParseClass.hpp"

#include "ArchiveReader.hpp"
#include "JavaClassName.hpp"
#include "JdkLayout.hpp"

#include "ClassFileAST.hpp"
#include "ClassFileParser.hpp"
#include "ClassPathServices.hpp"
#include "ClassView.hpp"
#include "StringUtil.hpp"

#include <antlr/ANTLRException.hpp>
#include <antlr/ASTFactory.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <list>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>

namespace {

std::recursive_mutex& classPathMutex()
{
    static std::recursive_mutex m;
    return m;
}

// Which archive of a class path holds a class, so that a lookup asks that one alone instead of
// each archive in turn (a JDK's seventy modules before a library's archive). Built once from the
// archives' own indexes; entries it cannot answer for are asked every time, in their place:
// folders, whose files may come and go, runtime images, and archives that are missing, cannot
// be opened or have a damaged directory.
struct NameIndex {
    // For each hash of a lower-cased entry name (a module archive's "classes/" left off), the
    // position of the first archive of the class path that holds a name of that hash; sorted by
    // hash. Names that share a hash only cost a search: the first archive of either is asked,
    // and when it does not hold the class every entry after it is asked, as without the index.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> first;
    // Positions asked every time, ascending.
    std::vector<std::uint32_t> asked;
    // For each position: that of the last archive at or before it, or -1 (what a walk through
    // every entry up to there would have tried last).
    std::vector<std::int32_t> lastArchive;
    // The archives indexed, with the state of their indexes then.
    std::vector<std::pair<std::string, archive::IndexStamp>> stamps;
    // archive::indexChanges() when the stamps were last found true.
    mutable std::atomic<unsigned long> verified{0};
};

// The class path, ordered byte-wise (std::string compares its bytes as unsigned values): the
// search order. Read on every lookup and changed seldom, so a change makes a new list and
// searches walk the one they took, without a lock while they walk it.
struct ModuleList {
    std::vector<std::string> entries;
    // Set once the indexes of its archives have been read, by the first searches through it.
    mutable std::atomic<bool> indexed{false};
    // Made by the first search that needs it, made again when an archive's index changed.
    mutable std::mutex namesMutex;
    mutable std::shared_ptr<const NameIndex> names;
};

std::mutex& modulesMutex()
{
    static std::mutex m;
    return m;
}

std::shared_ptr<const ModuleList>& classPathModules()
{
    static std::shared_ptr<const ModuleList> modules = std::make_shared<const ModuleList>();
    return modules;
}

std::shared_ptr<const ModuleList> modulesNow()
{
    std::lock_guard<std::mutex> lock(modulesMutex());
    return classPathModules();
}

// The JDK home's file that should hold its platform classes, when it is there and no regular
// file, with why ("<path>: not a regular file (a FIFO)"), as the class path was last rebuilt:
// such a file is never on the class path, so a lookup says only that the classes are not found.
std::mutex& platformFileMutex()
{
    static std::mutex m;
    return m;
}

std::string& platformFileProblemNow()
{
    static std::string problem;
    return problem;
}

// The JRE home the class path was last built from (under platformFileMutex).
std::string& jreHomeNow()
{
    static std::string home;
    return home;
}

// Where a class was found: a class-path entry, or the class file opened by its path; and the
// module path its load told. A class whose tree was dropped is read from there again, so that
// it comes back as it was, even when an entry added since holds a class of the same name.
struct FoundPlace {
    std::string entry;
    bool file = false;
    std::string modulePath;
};

// Guards foundPlaces; taken after the class path's lock, never before it.
std::mutex& foundMutex()
{
    static std::mutex m;
    return m;
}

// By internal name, for every class that was loaded since the class path was last rebuilt
// (with foundMutex).
std::unordered_map<std::string, FoundPlace>& foundPlaces()
{
    static std::unordered_map<std::string, FoundPlace> places;
    return places;
}

// The number of references to the tree's root besides the one given: more than none means
// that a caller holds the tree (or is walking it).
unsigned otherHolds(const antlr::RefAST& tree)
{
    antlr::ASTRef* ref = antlr::ASTRef::getRef(tree.get()); // one more, taken back below
    const unsigned others = ref->count - 2;
    ref->decrement();
    return others;
}

} // namespace

// A bounded map of parsed classes, least recently used dropped first once it holds more than
// its budget, though never a tree that a caller still holds.
class ParseCache {
public:
    // What a successful parse told about a class; a cache hit hands it out again.
    struct CachedClass {
        antlr::RefAST tree;
        std::string className;
        unsigned char version[4] = {0, 0, 0, 0};
        bool isInterface = false;
        bool hasNativeMethods = false;
        std::string modulePath;
    };

    explicit ParseCache(std::size_t budget) : m_budget(std::max<std::size_t>(budget, 1)) {}
    ParseCache(const ParseCache&) = delete;
    ParseCache& operator=(const ParseCache&) = delete;

    const CachedClass* find(const std::string& key)
    {
        auto it = m_slots.find(key);
        if (it == m_slots.end())
            return nullptr;
        m_order.splice(m_order.begin(), m_order, it->second.used);
        return &it->second.entry;
    }
    bool contains(const std::string& key) const { return m_slots.count(key) != 0; }
    void insert(const std::string& key, CachedClass entry)
    {
        auto it = m_slots.find(key);
        if (it != m_slots.end()) {
            it->second.entry = std::move(entry);
            m_order.splice(m_order.begin(), m_order, it->second.used);
        } else {
            it = m_slots.emplace(key, Slot{std::move(entry), {}}).first;
            m_order.push_front(&it->first);
            it->second.used = m_order.begin();
        }
        trim();
    }
    void erase(const std::string& key)
    {
        auto it = m_slots.find(key);
        if (it == m_slots.end())
            return;
        m_order.erase(it->second.used);
        m_slots.erase(it);
    }
    void clear()
    {
        m_order.clear();
        m_slots.clear();
    }
    void setBudget(std::size_t budget) { m_budget = std::max<std::size_t>(budget, 1); }

private:
    struct Slot {
        CachedClass entry;
        std::list<const std::string*>::iterator used;
    };

    void trim()
    {
        auto it = m_order.end();
        while (m_slots.size() > m_budget && it != m_order.begin()) {
            const auto candidate = std::prev(it);
            auto slot = m_slots.find(**candidate);
            if (otherHolds(slot->second.entry.tree) != 0) {
                it = candidate;
                continue;
            }
            m_order.erase(candidate);
            m_slots.erase(slot);
        }
    }

    std::size_t m_budget;
    std::unordered_map<std::string, Slot> m_slots;
    std::list<const std::string*> m_order; // keys of m_slots, most recently used first
};

namespace {

// The shared cache lives on the heap, freed with the statics when the program ends or the
// library is unloaded, unless the program has said that it is about to end.
struct ParseCacheHolder {
    ParseCache* cache = new ParseCache(defaultParseCacheBudget);
    bool leftToExit = false;
    ~ParseCacheHolder()
    {
        if (!leftToExit)
            delete cache;
    }
};

ParseCacheHolder& parseCacheHolder()
{
    static ParseCacheHolder holder;
    return holder;
}

ParseCache& sharedParseCache() { return *parseCacheHolder().cache; }

// The cache of the ParseCacheScope that lives on this thread, if any. Plain pointers only: a
// thread-local object with a destructor would pin the library in the process.
thread_local ParseCache* scopeCache = nullptr;

// The classes whose parse is running on this thread, innermost first, each on the stack of its
// load: a name met again while it loads closes a super-type cycle.
struct LoadUnderWay {
    const std::string& name;
    const LoadUnderWay* outer;
};
thread_local const LoadUnderWay* loadsUnderWay = nullptr;

bool underLoad(const std::string& name)
{
    for (const LoadUnderWay* l = loadsUnderWay; l != nullptr; l = l->outer)
        if (l->name == name)
            return true;
    return false;
}

// Marks a class as under load on this thread while it lives.
class UnderLoadMark {
public:
    explicit UnderLoadMark(const std::string& name) : m_load{name, loadsUnderWay} { loadsUnderWay = &m_load; }
    ~UnderLoadMark() { loadsUnderWay = m_load.outer; }
    UnderLoadMark(const UnderLoadMark&) = delete;
    UnderLoadMark& operator=(const UnderLoadMark&) = delete;

private:
    LoadUnderWay m_load;
};

bool endsWithNoCase(const std::string& s, const char* suffix)
{
    std::size_t n = std::strlen(suffix);
    if (s.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        char a = s[s.size() - n + i];
        if (a >= 'A' && a <= 'Z')
            a = static_cast<char>(a - 'A' + 'a');
        if (a != suffix[i])
            return false;
    }
    return true;
}

// A runtime image, and each module of it, is read as an archive.
bool isImage(const std::string& path)
{
    std::string image, module;
    return nuvix::jdk::splitImagePath(path, image, module);
}

bool isArchive(const std::string& path)
{
    return endsWithNoCase(path, ".zip") || endsWithNoCase(path, ".jar") || nuvix::jdk::isModuleArchive(path) ||
           isImage(path);
}

// FNV-1a, continued from `hash`.
std::uint64_t hashName(const char* text, std::size_t length, std::uint64_t hash = 14695981039346656037ull)
{
    for (std::size_t i = 0; i < length; ++i)
        hash = (hash ^ static_cast<unsigned char>(text[i])) * 1099511628211ull;
    return hash;
}

// The position of the first archive that may hold the class (internal name), or `none`.
std::size_t firstHolder(const NameIndex& index, const std::string& internalName, std::size_t none)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : internalName) {
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        hash = hashName(&lower, 1, hash);
    }
    hash = hashName(".class", 6, hash);
    const auto at = std::lower_bound(index.first.begin(), index.first.end(), std::make_pair(hash, std::uint32_t(0)));
    return at != index.first.end() && at->first == hash ? at->second : none;
}

std::shared_ptr<const NameIndex> buildNameIndex(const std::vector<std::string>& entries)
{
    auto index = std::make_shared<NameIndex>();
    index->verified = archive::indexChanges(); // before the indexes are read: a change meanwhile is seen later
    index->lastArchive.resize(entries.size(), -1);
    const std::string prefix = nuvix::jdk::moduleClassesPrefix(); // lower case already
    for (std::size_t pos = 0; pos < entries.size(); ++pos) {
        const std::string& entry = entries[pos];
        const bool archive = isArchive(entry);
        index->lastArchive[pos] = archive ? static_cast<std::int32_t>(pos) : (pos > 0 ? index->lastArchive[pos - 1] : -1);
        archive::IndexStamp stamp;
        const std::size_t skip = nuvix::jdk::isModuleArchive(entry) ? prefix.size() : 0;
        const auto enter = [&](const std::string& name) {
            // A class's entry named as a folder (p/a.class/) is found by the class's name.
            const std::size_t length = !name.empty() && name.back() == '/' ? name.size() - 1 : name.size();
            if (length < skip + 6 || name.compare(length - 6, 6, ".class") != 0 ||
                name.compare(0, skip, prefix, 0, skip) != 0)
                return;
            index->first.emplace_back(hashName(name.data() + skip, length - skip), static_cast<std::uint32_t>(pos));
        };
        if (archive && !isImage(entry))
            stamp = archive::indexedNames(entry, enter);
        if (!stamp.usable) {
            index->asked.push_back(static_cast<std::uint32_t>(pos));
            continue;
        }
        index->stamps.emplace_back(entry, stamp);
    }
    // By hash, the first archive first: a search lands on it.
    std::sort(index->first.begin(), index->first.end());
    index->first.erase(std::unique(index->first.begin(), index->first.end(),
                                   [](const auto& a, const auto& b) { return a.first == b.first; }),
                       index->first.end());
    index->first.shrink_to_fit();
    return index;
}

// The class path's index of names, checked against the archives' indexes when any of those may
// have changed (after recheckArchives, or an archive read again), and made again when one did.
std::shared_ptr<const NameIndex> nameIndex(const ModuleList& modules)
{
    std::shared_ptr<const NameIndex> index = std::atomic_load(&modules.names);
    if (index && index->verified.load() == archive::indexChanges())
        return index;
    std::lock_guard<std::mutex> lock(modules.namesMutex);
    index = modules.names;
    const unsigned long now = archive::indexChanges();
    if (index && index->verified.load() == now)
        return index;
    bool same = static_cast<bool>(index);
    for (std::size_t i = 0; same && i < index->stamps.size(); ++i)
        same = archive::indexedNames(index->stamps[i].first, {}) == index->stamps[i].second;
    if (same) {
        index->verified = now;
        return index;
    }
    index = buildNameIndex(modules.entries);
    std::atomic_store(&modules.names, index);
    return index;
}

std::string joinPath(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

bool readWholeFile(const std::string& path, std::vector<unsigned char>& bytes, bool mustExist)
{
    bytes.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return !mustExist;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0)
        return !mustExist;
    if (static_cast<unsigned long long>(size) > archive::maxEntrySize) {
        // Said as the reason the file cannot be read.
        errno = EFBIG;
        return false;
    }
    in.seekg(0, std::ios::beg);
    bytes.resize(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        bytes.clear();
        return !mustExist;
    }
    return true;
}

} // namespace

// The way from a class refused for a super-type cycle to the cycle and round it. The load that
// meets a class again while that class's own load is under way (on this thread) starts it; each
// load under way in between refuses its class as it returns, as the virtual machine throws
// ClassCircularityError for each, and so does every load of a class whose super types run into
// the cycle.
struct SuperTypeCycle {
    struct Step {
        std::string name;     // internal name
        std::string location; // where its bytes were found; empty for the last step
        std::string word;     // "extends" or "implements", to the next step; empty for the last
    };
    // From the refused class to the class that closes the cycle, which is met again last.
    std::vector<Step> steps;
    // The class that closes the cycle while its load is still under way: every class refused
    // until then is in the cycle. Empty once that load has ended: a class refused afterwards only
    // runs into the cycle (unless it stands in the steps, as a class file opened by its path).
    std::string closesAt;
};

namespace {

// "p.A extends p.B extends p.A": the steps from `from` round the cycle, which begins at step
// `first` and whose last step repeats it; steps before `first` lead to it. With from == 0 and a
// way that leads to the cycle, the whole way.
std::string cycleText(const std::vector<SuperTypeCycle::Step>& steps, std::size_t first, std::size_t from)
{
    const auto name = [](const std::string& internal) { return text::shownName(replaceChar(internal, '/', '.')); };
    std::string out;
    // The way to the cycle, then once round it from where `from` stands.
    const std::size_t length = steps.size() - 1 - first; // classes in the cycle
    std::size_t at = from;
    for (; at < first; ++at)
        out += name(steps[at].name) + " " + steps[at].word + " ";
    const std::size_t start = at;
    for (std::size_t i = 0; i < length; ++i) {
        const SuperTypeCycle::Step& step = steps[first + (start - first + i) % length];
        out += name(step.name) + " " + step.word + " ";
    }
    return out + name(steps[start].name);
}

// The parser's way back into the class path during one load: the super types' loads report to
// the caller of the load that parses.
class LoadServices : public ClassPathServices {
public:
    explicit LoadServices(ClassLoadProblems& problems) : problems(problems) {}
    void loadClass(const std::string& internalName) override
    {
        // What the load meets is added to problems: nothing of it goes to standard error.
        ClassFileLoader loader;
        antlr::RefAST tree;
        loader.loadClass(tree, internalName, std::string(), problems);
        // A super type refused for a cycle refuses the class too: a cycle still open (the class
        // is in it) before one that has closed (the class only runs into it).
        if (std::unique_ptr<SuperTypeCycle> cycle = loader.takeCycle()) {
            if (!cyclic || (cyclic->closesAt.empty() && !cycle->closesAt.empty())) {
                cyclic = std::move(cycle);
                cyclicName = internalName;
            }
        }
    }
    void addClassPathEntry(const std::string& root) override { ::addClassPathEntry(root); }

    // The first super type that was refused for a cycle, and its name; null for none.
    std::unique_ptr<SuperTypeCycle> cyclic;
    std::string cyclicName;

private:
    ClassLoadProblems& problems;
};

// The same for parses made outside a load (of bytes a caller holds): they still cache their
// super types, and there is no caller to hear of what those loads met.
class ModelClassPathServices : public ClassPathServices {
public:
    void loadClass(const std::string& internalName) override
    {
        ClassLoadProblems unheard;
        LoadServices(unheard).loadClass(internalName);
    }
    void addClassPathEntry(const std::string& root) override { ::addClassPathEntry(root); }
};

ModelClassPathServices& services()
{
    static ModelClassPathServices s;
    return s;
}

// Installed when the library's loader is linked in.
const bool servicesInstalled = (setClassPathServices(&services()), true);

void insertModule(const std::string& path)
{
    if (path.empty())
        return;
    {
        std::lock_guard<std::mutex> lock(modulesMutex());
        const std::vector<std::string>& now = classPathModules()->entries;
        const auto at = std::lower_bound(now.begin(), now.end(), path);
        if (at != now.end() && *at == path)
            return;
        auto grown = std::make_shared<ModuleList>();
        grown->entries.reserve(now.size() + 1);
        grown->entries.insert(grown->entries.end(), now.begin(), at);
        grown->entries.push_back(path);
        grown->entries.insert(grown->entries.end(), at, now.end());
        classPathModules() = std::move(grown);
    }
    // A changed class path is when archives that may have changed on disk are looked at again.
    archive::recheckArchives();
}

// `skip`: a file name of the folder left out (none when empty).
void addFolderWithArchives(const std::string& folder, const std::string& skipPath)
{
    insertModule(folder);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    std::vector<std::string> zips, jars, jmods;
    while (struct dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (!skipPath.empty() && joinPath(folder, name) == skipPath)
            continue;
        if (endsWithNoCase(name, ".zip"))
            zips.push_back(name);
        else if (endsWithNoCase(name, ".jar"))
            jars.push_back(name);
        else if (nuvix::jdk::isModuleArchive(name))
            jmods.push_back(name);
    }
    ::closedir(dir);
    for (const auto* list : {&zips, &jars, &jmods})
        for (const std::string& name : *list)
            insertModule(joinPath(folder, name));
}

} // namespace

std::string ClassLoadProblem::text() const
{
    // Names and paths of any length, cut to what a message can show.
    const std::string name = text::shownName(replaceChar(className, '/', '.'));
    if (notFound())
        return name + ": not found on the class path";
    // A class file opened by its path has no name until it is read.
    return (name.empty() ? std::string() : name + ": ") + text::shownPath(location) + ": " + reason;
}

std::vector<ClassLoadProblem> ClassLoadProblems::unreadable() const
{
    std::vector<ClassLoadProblem> out;
    for (const ClassLoadProblem& p : problems)
        if (!p.notFound())
            out.push_back(p);
    return out;
}

const ClassLoadProblem* ClassLoadProblems::unreadableOf(const std::string& name) const
{
    const std::string internal = replaceChar(name, '.', '/');
    for (const ClassLoadProblem& p : problems)
        if (!p.notFound() && p.className == internal)
            return &p;
    return nullptr;
}

std::optional<ClassLoadProblem> superTypeCycleOf(const std::string& className)
{
    ClassLoadProblems problems;
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, className, std::string(), problems);
    const JavaClassName name(className);
    for (const ClassLoadProblem& p : problems.all())
        if (!p.cycle.empty() && JavaClassName(p.className) == name)
            return p;
    return std::nullopt;
}

ClassFileLoader::ClassFileLoader() : version{0, 0, 0, 0}, isInterface(false), hasNativeMethods(false)
{
    (void)servicesInstalled;
}

ClassFileLoader::~ClassFileLoader() = default;

std::string lowerCase(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

void resetClassPath(const std::string& jreHome)
{
    std::lock_guard<std::recursive_mutex> lock(classPathMutex());
    sharedParseCache().clear();
    if (scopeCache != nullptr)
        scopeCache->clear();
    {
        std::lock_guard<std::mutex> found(foundMutex());
        foundPlaces().clear();
    }
    {
        std::lock_guard<std::mutex> modules(modulesMutex());
        classPathModules() = std::make_shared<const ModuleList>();
    }
    archive::clearIndexCache();
    {
        std::lock_guard<std::mutex> platform(platformFileMutex());
        platformFileProblemNow() = nuvix::jdk::platformFileProblem(jreHome);
        jreHomeNow() = jreHome;
    }
    if (jreHome.empty())
        return;
    // A JDK without jmods has its platform classes only in its runtime image. Its lib/jrt-fs.jar
    // holds copies of some of them and would be searched first: left out, the classes are those
    // of the image.
    const std::string image = nuvix::jdk::platformImage(jreHome);
    const std::string leftOff = nuvix::jdk::archiveLeftOffBeside(jreHome);
    for (const std::string& folder : nuvix::jdk::libraryFolders(jreHome))
        addFolderWithArchives(folder, leftOff);
    insertModule(image);
    insertModule(".");
    if (const char* cp = std::getenv("CLASSPATH"))
        for (const std::string& entry : classPathList(cp))
            insertModule(entry);
}

std::vector<std::string> classPathList(const std::string& list)
{
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos)
            end = list.size();
        entries.push_back(end == start ? std::string(".") : list.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

void addClassPathEntry(const std::string& path)
{
    insertModule(path);
}

ClassPathLock::ClassPathLock() { classPathMutex().lock(); }

ClassPathLock::~ClassPathLock() { classPathMutex().unlock(); }

void removeCachedClass(const std::string& name)
{
    const std::string key = replaceChar(name, '.', '/');
    if (scopeCache != nullptr)
        scopeCache->erase(key);
    {
        std::lock_guard<std::recursive_mutex> lock(classPathMutex());
        sharedParseCache().erase(key);
    }
    {
        std::lock_guard<std::mutex> found(foundMutex());
        foundPlaces().erase(key);
    }
    // Its archive may have been rewritten since: the search afresh looks at the files again.
    archive::recheckArchives();
}

void setParseCacheBudget(std::size_t trees)
{
    std::lock_guard<std::recursive_mutex> lock(classPathMutex());
    sharedParseCache().setBudget(trees);
}

ParseCacheScope::ParseCacheScope(std::size_t budget) : own(nullptr)
{
    if (scopeCache == nullptr) {
        own = new ParseCache(budget);
        scopeCache = own;
    }
}

ParseCacheScope::~ParseCacheScope()
{
    if (own != nullptr) {
        scopeCache = nullptr;
        delete own;
    }
}

int listClassEntries(const std::string& path, std::vector<std::string>& list)
{
    std::lock_guard<std::recursive_mutex> lock(classPathMutex());
    if (path.empty() || !isArchive(path))
        return 0;
    std::vector<std::string> names;
    if (!archive::listEntries(path, names))
        return 0;
    const bool module = nuvix::jdk::isModuleArchive(path);
    const std::string prefix = nuvix::jdk::moduleClassesPrefix();
    std::vector<std::string> classes;
    for (const std::string& name : names) {
        if (!endsWithNoCase(name, ".class") || name.compare(name.size() - 6, 6, ".class") != 0)
            continue;
        if (module) {
            if (name.compare(0, prefix.size(), prefix) != 0)
                continue;
            classes.push_back(name.substr(prefix.size()));
        } else {
            classes.push_back(name);
        }
    }
    if (!classes.empty())
        list = classes;
    return static_cast<int>(classes.size());
}

std::string classPathJreHome()
{
    std::lock_guard<std::mutex> platform(platformFileMutex());
    return jreHomeNow();
}

std::vector<std::string> unreadableImages()
{
    std::vector<std::string> out;
    {
        std::lock_guard<std::mutex> platform(platformFileMutex());
        if (!platformFileProblemNow().empty())
            out.push_back(platformFileProblemNow());
    }
    for (const std::string& entry : modulesNow()->entries) {
        std::vector<std::string> names;
        std::string error;
        if (isImage(entry) && !archive::listEntries(entry, names, error))
            out.push_back(entry + ": " + error);
    }
    return out;
}

bool isPlatformClass(const std::string& name)
{
    const std::string key = replaceChar(name, '.', '/');
    // Outside a scope the tree is the shared cache's: held and dropped under its lock.
    std::unique_lock<std::recursive_mutex> sharedTrees(classPathMutex(), std::defer_lock);
    if (scopeCache == nullptr)
        sharedTrees.lock();
    ClassFileLoader loader;
    antlr::RefAST tree;
    ClassLoadProblems unheard; // the caller asks where the class is, not why it is not
    loader.loadClass(tree, key, std::string(), unheard);
    if (!tree)
        return false;
    // Where the class was read, not the last module the search tried (which the loader names).
    std::lock_guard<std::mutex> found(foundMutex());
    auto place = foundPlaces().find(key);
    return place != foundPlaces().end() && !place->second.file && nuvix::jdk::isPlatformModule(place->second.entry);
}

std::string placeDerivedClass(const std::string& inputName, const std::string& derivedName)
{
    if (derivedName.empty())
        return derivedName;
    const bool javaPackage = inputName.compare(0, 5, "java/") == 0 || inputName.compare(0, 5, "java.") == 0;
    if (javaPackage || isPlatformClass(inputName))
        return "jni/" + derivedName;
    return derivedName;
}

std::vector<std::string> classPathEntries()
{
    return modulesNow()->entries;
}

bool isClassCached(const std::string& name)
{
    const std::string key = replaceChar(name, '.', '/');
    if (scopeCache != nullptr && scopeCache->contains(key))
        return true;
    {
        std::lock_guard<std::recursive_mutex> lock(classPathMutex());
        if (sharedParseCache().contains(key))
            return true;
    }
    std::lock_guard<std::mutex> found(foundMutex());
    return foundPlaces().count(key) != 0;
}

std::string classFoundIn(const std::string& name)
{
    std::lock_guard<std::mutex> found(foundMutex());
    const auto place = foundPlaces().find(replaceChar(name, '.', '/'));
    return place == foundPlaces().end() ? std::string() : place->second.entry;
}

std::size_t cachedClassCount()
{
    // Every class entered in a cache has its place remembered until it is removed.
    std::lock_guard<std::mutex> found(foundMutex());
    return foundPlaces().size();
}

void leaveParseCacheToProcessExit()
{
    std::lock_guard<std::recursive_mutex> lock(classPathMutex());
    parseCacheHolder().leftToExit = true;
}

bool ClassFileLoader::openFromFolder(const std::string& filePath)
{
    if (filePath.empty())
        return false;
    struct stat st;
    if (::stat(filePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    source = filePath;
    errno = 0;
    if (readWholeFile(filePath, classBytes, true))
        return true;
    int error = errno;
    // Out of descriptors: the archives kept open give theirs back, and the file is read again.
    if ((error == EMFILE || error == ENFILE) && archive::releaseOpenArchives() != 0) {
        errno = 0;
        if (readWholeFile(filePath, classBytes, true))
            return true;
        error = errno;
    }
    unreadable = ClassLoadProblem{std::string(), filePath,
                                  std::string("the file cannot be read") +
                                      (error != 0 ? ": " + nuvix::files::systemReason(error) : std::string())};
    return false;
}

bool ClassFileLoader::openFromArchive(const std::string& path, const std::string& entryName)
{
    if (path.empty() || !isArchive(path))
        return false;
    modulePath = path;
    std::string entry = entryName;
    if (nuvix::jdk::isModuleArchive(path))
        entry = nuvix::jdk::moduleClassesPrefix() + entry;
    std::string error;
    std::vector<unsigned char> bytes;
    switch (archive::readEntry(path, entry, bytes, error)) {
    case archive::ReadResult::Ok:
        classBytes.swap(bytes);
        source = path + " (entry " + entry + ")";
        return true;
    case archive::ReadResult::Corrupt:
        unreadable = ClassLoadProblem{std::string(), path + " (entry " + entry + ")", error};
        return false;
    case archive::ReadResult::Unopened:
        // The class may be in there: a class not found elsewhere is reported with this reason
        // rather than as not on the class path.
        unreadable = ClassLoadProblem{std::string(), path, error};
        return false;
    default:
        return false;
    }
}

bool ClassFileLoader::openModule(const std::string& module, const std::string& internalName)
{
    if (isArchive(module)) {
        if (openFromArchive(module, internalName + ".class"))
            return true;
        // A folder that is only named like a runtime image (lib/modules) is still a folder.
        if (!isImage(module))
            return false;
    }
    return openFromFolder(joinPath(module, internalName + ".class"));
}

bool ClassFileLoader::findClass(const std::string& internalName, const std::string& module)
{
    classBytes.clear();
    foundInFile = false;
    if (!module.empty()) {
        addClassPathEntry(module);
        if (openModule(module, internalName)) {
            foundIn = module;
            return true;
        }
    }
    // Entries added meanwhile (by other threads' loads) are for later searches.
    const std::shared_ptr<const ModuleList> modules = modulesNow();
    if (!modules->indexed.load(std::memory_order_acquire)) {
        // The first searches read every archive's index, as a search that misses would, each
        // thread taking those that no other has: a JDK's seventy archives are then indexed on
        // all threads at once instead of one after the other in the path's order.
        std::vector<std::string> archives;
        for (const std::string& entry : modules->entries)
            if (isArchive(entry))
                archives.push_back(entry);
        archive::indexArchives(archives);
        modules->indexed.store(true, std::memory_order_release);
    }
    const std::shared_ptr<const NameIndex> names = nameIndex(*modules);
    const std::vector<std::string>& entries = modules->entries;
    const std::size_t held = firstHolder(*names, internalName, entries.size());
    // Up to the first archive that holds the class only the entries the index cannot answer for
    // are asked; should that archive fail to give it, every entry after it is, as before.
    std::size_t at = entries.size();
    for (const std::uint32_t pos : names->asked) {
        if (pos > held)
            break;
        if (openModule(entries[pos], internalName)) {
            at = pos;
            break;
        }
    }
    if (at == entries.size() && held < entries.size()) {
        for (std::size_t pos = held; pos < entries.size(); ++pos) {
            if (openModule(entries[pos], internalName)) {
                at = pos;
                break;
            }
        }
    }
    // The module path tells the last archive a walk through every entry would have tried.
    const std::size_t last = at < entries.size() ? at : entries.size() - 1;
    if (!entries.empty() && names->lastArchive[last] >= 0)
        modulePath = entries[static_cast<std::size_t>(names->lastArchive[last])];
    if (at == entries.size())
        return false;
    foundIn = entries[at];
    return true;
}

bool ClassFileLoader::findAgain(const std::string& internalName)
{
    FoundPlace place;
    {
        std::lock_guard<std::mutex> found(foundMutex());
        auto known = foundPlaces().find(internalName);
        if (known == foundPlaces().end())
            return false;
        place = known->second;
    }
    classBytes.clear();
    const std::string before = modulePath;
    bool found;
    if (place.file) {
        source = place.entry;
        found = readWholeFile(place.entry, classBytes, true) && !classBytes.empty();
    } else {
        found = openModule(place.entry, internalName);
    }
    if (!found) {
        // Gone from there: the class path is searched as for a class never loaded.
        modulePath = before;
        classBytes.clear();
        unreadable = ClassLoadProblem();
        return false;
    }
    foundIn = place.entry;
    foundInFile = place.file;
    modulePath = place.modulePath;
    return true;
}

void ClassFileLoader::cache(ParseCache& into, const std::string& key, antlr::RefAST tree) const
{
    ParseCache::CachedClass entry;
    entry.tree = tree;
    entry.className = className;
    std::memcpy(entry.version, version, 4);
    entry.isInterface = isInterface;
    entry.hasNativeMethods = hasNativeMethods;
    entry.modulePath = modulePath;
    {
        std::lock_guard<std::mutex> found(foundMutex());
        FoundPlace& place = foundPlaces()[key];
        place.entry = foundIn;
        place.file = foundInFile;
        place.modulePath = modulePath;
    }
    into.insert(key, std::move(entry));
}

namespace {

// Why a class file found as the class `asked` cannot be taken for it, as the virtual machine
// refuses it: the file names another class, or a name no class can have (whatever it names
// would otherwise reach the generated code). Empty when the file is that class.
std::string ownNameProblem(const std::string& asked, const std::string& own)
{
    if (own != asked)
        return "wrong name: the file holds the class " + text::shownName(own);
    if (const std::optional<std::string> why = binaryNameProblem(own))
        return "the file's class name " + text::shownName(own) + " is not a legal class name: " + *why;
    return std::string();
}

} // namespace

antlr::RefAST ClassFileLoader::parse(const std::string& path, ClassLoadProblems& problems)
{
    LoadServices superTypes(problems);
    superCycle.reset();
    superCycleWord.clear();
    try {
        ParsedClass parsed = parseClassBytes(classBytes.data(), classBytes.size(), path, &superTypes);
        std::memcpy(version, parsed.versionBytes, 4);
        className = parsed.className;
        isInterface = parsed.isInterface;
        hasNativeMethods = parsed.hasNativeMethods;
        if (!path.empty())
            modulePath = parsed.classPathRoot;
        if (superTypes.cyclic) {
            // An interface extends its super interfaces; a class extends its superclass and
            // implements its interfaces.
            superCycleWord =
                parsed.isInterface || ClassView(parsed.tree).superName() == superTypes.cyclicName ? "extends" : "implements";
            superCycle = std::move(superTypes.cyclic);
        }
        return parsed.tree;
    } catch (const antlr::ANTLRException& e) {
        // Said once, as the load's problem; the parser's own text never reaches the user.
        unreadable = ClassLoadProblem{std::string(), path.empty() ? source : path,
                                      parseFailureReason(e, classBytes.data(), classBytes.size())};
        return antlr::nullAST;
    }
}

void ClassFileLoader::loadClass(antlr::RefAST& out, const std::string& name, const std::string& module,
                                ClassLoadProblems& problems)
{
    out = antlr::nullAST;
    const std::string key = replaceChar(name, '.', '/');
    if (ParseCache* own = scopeCache) {
        load(out, key, module, *own, problems);
        return;
    }
    // Without a scope the whole load, nested loads and all, holds the lock.
    std::lock_guard<std::recursive_mutex> lock(classPathMutex());
    load(out, key, module, sharedParseCache(), problems);
}

void ClassFileLoader::load(antlr::RefAST& out, const std::string& key, const std::string& module, ParseCache& into,
                           ClassLoadProblems& problems)
{
    if (const ParseCache::CachedClass* hit = into.find(key)) {
        className = hit->className;
        std::memcpy(version, hit->version, 4);
        isInterface = hit->isInterface;
        hasNativeMethods = hit->hasNativeMethods;
        modulePath = hit->modulePath;
        out = hit->tree;
        return;
    }
    if (underLoad(key)) {
        // Met again while its own load is under way: the super types close a cycle here. The
        // loads under way in between refuse their classes as they return (refuseForCycle).
        refusedCycle = std::make_unique<SuperTypeCycle>();
        refusedCycle->steps.push_back({key, std::string(), std::string()});
        refusedCycle->closesAt = key;
        return;
    }
    unreadable = ClassLoadProblem();
    // Finding and reading the bytes take only the short locks of the class path's list, of the
    // record of found places and of the archives' indexes; a load outside a scope holds the
    // class path's lock throughout, as its caller does. A class loaded before comes from where
    // it came from then, as a cache hit would.
    const bool found = findAgain(key) || findClass(key, module);
    if (!found) {
        // A damaged copy met on the way is what the caller needs to hear of.
        ClassLoadProblem problem = unreadable;
        problem.className = key;
        if (problem.notFound() && loadsUnderWay != nullptr)
            problem.askedBy = loadsUnderWay->name;
        problems.add(std::move(problem));
        return;
    }
    antlr::RefAST tree;
    {
        const UnderLoadMark mark(key);
        tree = parse(std::string(), problems);
    }
    classBytes.clear();
    classBytes.shrink_to_fit();
    if (!tree) {
        unreadable.className = key;
        problems.add(unreadable);
        return;
    }
    const std::string wrongName = ownNameProblem(key, className);
    if (!wrongName.empty()) {
        problems.add(ClassLoadProblem{key, source, wrongName});
        return;
    }
    // Refused, the class is not cached: each load of it meets the cycle again and says so.
    if (refuseForCycle(key, problems))
        return;
    cache(into, key, tree);
    out = tree;
}

std::unique_ptr<SuperTypeCycle> ClassFileLoader::takeCycle() { return std::move(refusedCycle); }

bool ClassFileLoader::refuseForCycle(const std::string& key, ClassLoadProblems& problems)
{
    if (!superCycle)
        return false;
    std::unique_ptr<SuperTypeCycle> cycle = std::move(superCycle);
    const std::string self = key.empty() ? className : key;
    cycle->steps.insert(cycle->steps.begin(), SuperTypeCycle::Step{self, source, superCycleWord});
    std::vector<SuperTypeCycle::Step>& steps = cycle->steps;
    const auto say = [&](std::size_t at, const std::string& name, const std::string& location, bool inCycle,
                         std::size_t first) {
        const std::string way = cycleText(steps, first, at);
        problems.add(ClassLoadProblem{name, location,
                                      (inCycle ? "its super types form a cycle: " : "its super types run into a cycle: ") +
                                          way,
                                      way});
    };
    if (!cycle->closesAt.empty()) {
        // In a cycle whose first class's load is still under way. That class says it, for
        // every class of the cycle, once the way round is known.
        if (self == cycle->closesAt) {
            cycle->closesAt.clear();
            say(0, key, source, true, 0);
            for (std::size_t at = 1; at + 1 < steps.size(); ++at)
                say(at, steps[at].name, steps[at].location, true, 0);
        }
    } else {
        // The cycle closed below this class: it runs into it, unless it is one of the cycle's
        // classes itself (a class file opened by its path is no load under way).
        const std::string& closing = steps.back().name;
        std::size_t first = 1;
        while (first + 1 < steps.size() && steps[first].name != closing)
            ++first;
        std::size_t own = first;
        while (own + 1 < steps.size() && steps[own].name != self)
            ++own;
        if (own + 1 < steps.size())
            say(own, key, source, true, first);
        else
            say(0, key, source, false, first);
    }
    refusedCycle = std::move(cycle);
    return true;
}

void ClassFileLoader::loadClassFile(antlr::RefAST& out, const std::string& path, ClassLoadProblems& problems)
{
    ParseCache* own = scopeCache;
    std::unique_lock<std::recursive_mutex> lock(classPathMutex(), std::defer_lock);
    if (own == nullptr)
        lock.lock();
    out = antlr::nullAST;
    // A missing file gives empty input, which fails to parse with a message.
    unreadable = ClassLoadProblem();
    source = path;
    struct stat st;
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (!readWholeFile(path, classBytes, false)) {
        problems.add(ClassLoadProblem{std::string(), path, "the file cannot be read"});
        return;
    }
    antlr::RefAST tree = parse(path, problems);
    classBytes.clear();
    classBytes.shrink_to_fit();
    if (!tree) {
        if (!exists)
            unreadable.reason = "no such file";
        problems.add(unreadable);
        return;
    }
    // The path check saw to it that the file holds the class its path names.
    const std::string wrongName = ownNameProblem(className, className);
    if (!wrongName.empty()) {
        problems.add(ClassLoadProblem{std::string(), path, wrongName});
        return;
    }
    if (refuseForCycle(std::string(), problems))
        return;
    ::addClassPathEntry(modulePath);
    foundIn = path;
    foundInFile = true;
    cache(own != nullptr ? *own : sharedParseCache(), className, tree);
    out = tree;
}
