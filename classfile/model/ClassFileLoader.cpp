#include "ClassFileLoader.hpp"

#include "ParseClass.hpp"

#include "ArchiveReader.hpp"
#include "GeneratorOptions.hpp"
#include "JdkLayout.hpp"

#include "ClassFileAST.hpp"
#include "ClassFileParser.hpp"
#include "ClassPathServices.hpp"
#include "StringUtil.hpp"

#include <antlr/ANTLRException.hpp>
#include <antlr/ASTFactory.hpp>

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sys/stat.h>

namespace {

// What a successful parse told about a class; a cache hit hands it out again.
struct CachedClass {
    antlr::RefAST tree;
    std::string className;
    unsigned char version[4] = {0, 0, 0, 0};
    bool isInterface = false;
    bool hasNativeMethods = false;
    std::string modulePath;
};

std::recursive_mutex& classPathMutex()
{
    static std::recursive_mutex m;
    return m;
}

// Ordered byte-wise (std::string compares its bytes as unsigned values); the search order.
std::set<std::string>& classPathModules()
{
    static std::set<std::string> modules;
    return modules;
}

// The cache lives on the heap, freed with the statics when the program ends or the library is
// unloaded, unless the program has said that it is about to end.
struct ParseCacheHolder {
    std::map<std::string, CachedClass>* cache = new std::map<std::string, CachedClass>();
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

std::map<std::string, CachedClass>& parsedClassCache() { return *parseCacheHolder().cache; }

// Classes whose parse is running: a name met again while it loads closes a super-type cycle.
std::set<std::string>& classesUnderLoad()
{
    static std::set<std::string> names;
    return names;
}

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

bool isArchive(const std::string& path)
{
    return endsWithNoCase(path, ".zip") || endsWithNoCase(path, ".jar") || nuvix::jdk::isModuleArchive(path);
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
        std::cerr << "Class file too large: " << path << std::endl;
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

thread_local ClassLoadProblems* innermostCollector = nullptr;

// The parser's way back into the class path.
class ModelClassPathServices : public ClassPathServices {
public:
    void loadClass(const std::string& internalName) override
    {
        try {
            ClassFileLoader loader;
            antlr::RefAST tree;
            loader.loadClass(tree, internalName, std::string());
        } catch (const antlr::ANTLRException& e) {
            std::cerr << e.toString() << std::endl;
        }
    }
    void addClassPathEntry(const std::string& root) override { ::addClassPathEntry(root); }
};

ModelClassPathServices& services()
{
    static ModelClassPathServices s;
    return s;
}

void installServices()
{
    if (classPathServices() != &services())
        setClassPathServices(&services());
}

// Installed when the library's loader is linked in; each parse makes sure of it again.
const bool servicesInstalled = (installServices(), true);

void insertModule(const std::string& path)
{
    if (!path.empty())
        classPathModules().insert(path);
}

void addFolderWithArchives(const std::string& folder)
{
    insertModule(folder);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    std::vector<std::string> zips, jars, jmods;
    while (struct dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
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
    const std::string name = replaceChar(className, '/', '.');
    if (notFound())
        return name + ": not found on the class path";
    // A class file opened by its path has no name until it is read.
    return (name.empty() ? std::string() : name + ": ") + location + ": " + reason;
}

ClassLoadProblems::ClassLoadProblems() : outer(innermostCollector) { innermostCollector = this; }

ClassLoadProblems::~ClassLoadProblems() { innermostCollector = outer; }

std::vector<ClassLoadProblem> ClassLoadProblems::unreadable() const
{
    std::vector<ClassLoadProblem> out;
    for (const ClassLoadProblem& p : problems)
        if (!p.notFound())
            out.push_back(p);
    return out;
}

void ClassLoadProblems::report(const ClassLoadProblem& problem)
{
    for (ClassLoadProblems* c = innermostCollector; c != nullptr; c = c->outer)
        c->problems.push_back(problem);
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
    parsedClassCache().clear();
    classPathModules().clear();
    archive::clearIndexCache();
    if (jreHome.empty())
        return;
    for (const std::string& folder : nuvix::jdk::libraryFolders(jreHome))
        addFolderWithArchives(folder);
    insertModule(".");
    if (const char* cp = std::getenv("CLASSPATH")) {
        std::string value = cp;
        std::size_t start = 0;
        while (start <= value.size()) {
            std::size_t end = value.find(':', start);
            if (end == std::string::npos)
                end = value.size();
            insertModule(value.substr(start, end - start));
            start = end + 1;
        }
    }
}

void addClassPathEntry(const std::string& path)
{
    std::lock_guard<std::recursive_mutex> lock(classPathMutex());
    insertModule(path);
}

ClassPathLock::ClassPathLock() { classPathMutex().lock(); }

ClassPathLock::~ClassPathLock() { classPathMutex().unlock(); }

void removeCachedClass(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(classPathMutex());
    parsedClassCache().erase(replaceChar(name, '.', '/'));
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

std::vector<std::string> classPathEntries()
{
    std::lock_guard<std::recursive_mutex> lock(classPathMutex());
    return std::vector<std::string>(classPathModules().begin(), classPathModules().end());
}

bool isClassCached(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(classPathMutex());
    return parsedClassCache().count(replaceChar(name, '.', '/')) != 0;
}

std::size_t cachedClassCount()
{
    std::lock_guard<std::recursive_mutex> lock(classPathMutex());
    return parsedClassCache().size();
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
    if (readWholeFile(filePath, classBytes, true))
        return true;
    unreadable = ClassLoadProblem{std::string(), filePath, "the file cannot be read"};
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
        std::cerr << "Unreadable archive entry " << entry << " in " << path << ": " << error << std::endl;
        unreadable = ClassLoadProblem{std::string(), path + " (entry " + entry + ")", error};
        return false;
    default:
        return false;
    }
}

bool ClassFileLoader::openModule(const std::string& module, const std::string& internalName)
{
    if (isArchive(module))
        return openFromArchive(module, internalName + ".class");
    return openFromFolder(joinPath(module, internalName + ".class"));
}

bool ClassFileLoader::findClass(const std::string& internalName, const std::string& module)
{
    classBytes.clear();
    if (!module.empty()) {
        addClassPathEntry(module);
        if (openModule(module, internalName))
            return true;
    }
    // The set may grow while it is walked (nested loads add roots); its iterators stay valid.
    const std::set<std::string>& modules = classPathModules();
    for (auto it = modules.begin(); it != modules.end(); ++it) {
        if (it->empty())
            continue;
        if (openModule(*it, internalName))
            return true;
    }
    return false;
}

void ClassFileLoader::cache(const std::string& key, antlr::RefAST tree) const
{
    CachedClass entry;
    entry.tree = tree;
    entry.className = className;
    std::memcpy(entry.version, version, 4);
    entry.isInterface = isInterface;
    entry.hasNativeMethods = hasNativeMethods;
    entry.modulePath = modulePath;
    parsedClassCache()[key] = entry;
}

antlr::RefAST ClassFileLoader::parse(const std::string& path)
{
    installServices();
    try {
        ParsedClass parsed = parseClassBytes(classBytes.data(), classBytes.size(), path);
        std::memcpy(version, parsed.versionBytes, 4);
        className = parsed.className;
        isInterface = parsed.isInterface;
        hasNativeMethods = parsed.hasNativeMethods;
        if (!path.empty())
            modulePath = parsed.classPathRoot;
        return parsed.tree;
    } catch (const antlr::ANTLRException& e) {
        std::cerr << e.toString() << std::endl;
        unreadable = ClassLoadProblem{std::string(), path.empty() ? source : path,
                                      classBytes.empty() ? std::string("the file is empty") : e.getMessage()};
        return antlr::nullAST;
    }
}

void ClassFileLoader::loadClass(antlr::RefAST& out, const std::string& name, const std::string& module)
{
    std::lock_guard<std::recursive_mutex> lock(classPathMutex());
    out = antlr::nullAST;
    const std::string key = replaceChar(name, '.', '/');
    auto hit = parsedClassCache().find(key);
    if (hit != parsedClassCache().end()) {
        const CachedClass& c = hit->second;
        className = c.className;
        std::memcpy(version, c.version, 4);
        isInterface = c.isInterface;
        hasNativeMethods = c.hasNativeMethods;
        modulePath = c.modulePath;
        out = c.tree;
        return;
    }
    if (classesUnderLoad().count(key) != 0) {
        std::cerr << "Cyclic super type skipped: " << key << std::endl;
        return;
    }
    unreadable = ClassLoadProblem();
    if (!findClass(key, module)) {
        // A damaged copy met on the way is what the caller needs to hear of.
        ClassLoadProblem problem = unreadable;
        problem.className = key;
        ClassLoadProblems::report(problem);
        return;
    }
    classesUnderLoad().insert(key);
    antlr::RefAST tree;
    try {
        tree = parse(std::string());
    } catch (...) {
        classesUnderLoad().erase(key);
        throw;
    }
    classesUnderLoad().erase(key);
    classBytes.clear();
    classBytes.shrink_to_fit();
    if (!tree) {
        unreadable.className = key;
        ClassLoadProblems::report(unreadable);
        return;
    }
    cache(key, tree);
    out = tree;
}

void ClassFileLoader::loadClassFile(antlr::RefAST& out, const std::string& path)
{
    std::lock_guard<std::recursive_mutex> lock(classPathMutex());
    out = antlr::nullAST;
    // A missing file gives empty input, which fails to parse with a message.
    unreadable = ClassLoadProblem();
    source = path;
    struct stat st;
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (!readWholeFile(path, classBytes, false)) {
        ClassLoadProblems::report(ClassLoadProblem{std::string(), path, "the file cannot be read"});
        return;
    }
    antlr::RefAST tree = parse(path);
    classBytes.clear();
    classBytes.shrink_to_fit();
    if (!tree) {
        if (!exists)
            unreadable.reason = "no such file";
        ClassLoadProblems::report(unreadable);
        return;
    }
    insertModule(modulePath);
    cache(className, tree);
    out = tree;
}
