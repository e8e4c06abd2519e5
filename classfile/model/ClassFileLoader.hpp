// Finding Java classes on the class path, and the caches of parsed classes.
//
// The class path is one process-wide ordered set of module paths (folders, .zip, .jar and .jmod
// archives, and a JDK's runtime image lib/modules or one module of it), searched in byte-wise order of the paths. A parse cache maps a class's
// internal name (java/lang/String) to its parsed tree. It is bounded: when it holds more trees
// than its budget, those that no caller holds are dropped, least recently used first. Where
// each class was found is remembered for as long as the class path stays, so a dropped class
// is read again from the same place and comes back with the same facts; to its callers the
// cache looks as if it kept everything.
//
// The shared parse cache is guarded by one re-entrant lock, the class path's (ClassPathLock).
// Every load outside a ParseCacheScope holds it throughout, so the parser's nested super-type
// loads run under it too. Parsed trees share reference counts that are not atomic, so the rule
// for trees of the shared cache is: whoever keeps, walks or builds on one while other threads
// may load holds ClassPathLock for as long as it has any reference to the tree. The wizard's
// reads go through ClassModel, which keeps the rule; the command-line tool reads alone before
// its run starts. A thread in a ParseCacheScope (a generation run's) uses a cache of its own
// instead and never takes that lock: finding and reading a class's bytes take only short locks
// of their own (the list of class-path entries, the record of where classes were found, the
// archives' indexes).
#pragma once
#include <antlr/AST.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A class that a load asked for and did not get: not on the class path at all, found and
// unreadable (a damaged archive entry, a file that is empty, cut short or no class file), or
// refused as the virtual machine refuses it (ClassCircularityError) because its super types form
// a cycle or run into one.
struct ClassLoadProblem {
    std::string className; // internal name, as asked for; empty for a file opened by its path
    std::string location;  // the file, or the archive and its entry; empty when not found
    std::string reason;    // what is wrong with it; empty when not found
    // For a class refused for a super-type cycle: the way from the class to the cycle and round
    // it, "p.A extends p.B extends p.A"; empty otherwise.
    std::string cycle;
    // For a class not found when the parse of another asked for it as a super type: that
    // class's internal name; empty when the load's own caller asked for it. A parse cache parses
    // a class once, so only a caller's own asking is met again by every load that makes it.
    std::string askedBy;
    bool notFound() const { return location.empty(); }
    // "p.C: not found on the class path" or "p.C: <location>: <reason>" (no name and colon
    // for a file opened by its path)
    std::string text() const;
};

// What loads met: a caller makes one, hands it to each of its loads, and reads it afterwards.
// A load adds the problems of the loads it makes itself (the super types that the parse asks
// for, those of a member walk) to the same value. A cache hit adds nothing: the load that
// parsed the class said what it met, and a walk of the class asks for its super types again.
class ClassLoadProblems {
public:
    const std::vector<ClassLoadProblem>& all() const { return problems; }
    // Those of classes that were found but could not be read.
    std::vector<ClassLoadProblem> unreadable() const;
    // That of the class itself (dotted or internal name) when it was found and could not be
    // read, not one of its super types'; null when there is none.
    const ClassLoadProblem* unreadableOf(const std::string& name) const;
    bool empty() const { return problems.empty(); }
    void add(ClassLoadProblem problem) { problems.push_back(std::move(problem)); }

private:
    std::vector<ClassLoadProblem> problems;
};

// Why the class (dotted or internal name) is refused when its super types form a cycle or run
// into one, as a load of it says; none when it loads, or is refused for anything else.
std::optional<ClassLoadProblem> superTypeCycleOf(const std::string& className);

class ParseCache;
struct SuperTypeCycle;

// Loads one class by name from the class path, or one class file by its path, through the
// parse cache; afterwards tells the class's facts. Made for one load and then dropped.
class ClassFileLoader {
public:
    ClassFileLoader();
    virtual ~ClassFileLoader();
    ClassFileLoader(const ClassFileLoader&) = delete;
    ClassFileLoader& operator=(const ClassFileLoader&) = delete;

    // Sets out to the class's tree, or to the null tree when it cannot be found or parsed.
    // name is dotted or internal; module, when not empty, joins the class path and is tried first.
    // What the load met, its super types' loads included, is added to problems.
    void loadClass(antlr::RefAST& out, const std::string& name, const std::string& module, ClassLoadProblems& problems);
    // Parses the class file at path (its package path must end the path) and caches it under
    // its own name; the class-path root that the path gives joins the class path. What the
    // load met is added to problems.
    void loadClassFile(antlr::RefAST& out, const std::string& path, ClassLoadProblems& problems);

    // After loadClass: the last archive that was tried (empty when only folders were);
    // after loadClassFile: the class-path root of the file.
    std::string getModulePath() const { return modulePath; }
    std::string getClassName() const { return className; }
    bool getHasNativeMethods() const { return hasNativeMethods; }
    // After a load that was refused because the class's super types form a cycle or run into
    // one: the way to the cycle, for the load of the class that named this one as its super
    // type (which is refused in turn); null otherwise.
    std::unique_ptr<SuperTypeCycle> takeCycle();

    // Minor then major version, as the two-byte values stand in the class file (big-endian).
    unsigned char version[4];
    bool isInterface;
    bool hasNativeMethods;

private:
    bool findClass(const std::string& internalName, const std::string& module);
    bool findAgain(const std::string& internalName);
    void load(antlr::RefAST& out, const std::string& key, const std::string& module, ParseCache& into,
              ClassLoadProblems& problems);
    bool openModule(const std::string& module, const std::string& internalName);
    bool openFromArchive(const std::string& path, const std::string& entryName);
    bool openFromFolder(const std::string& filePath);
    antlr::RefAST parse(const std::string& path, ClassLoadProblems& problems);
    // After a parse whose super types came back refused for a cycle: refuses the class just
    // parsed (key: its internal name, empty for a file opened by its path), saying so in
    // problems, and keeps the way to the cycle for takeCycle. False when no super type was.
    bool refuseForCycle(const std::string& key, ClassLoadProblems& problems);
    // Enters the class just parsed, with its facts, in the cache under key, and remembers where
    // it was found.
    void cache(ParseCache& into, const std::string& key, antlr::RefAST tree) const;

    std::string modulePath;
    std::string className;
    std::vector<unsigned char> classBytes; // the bytes of the last class opened
    std::string source;                    // where classBytes came from
    std::string foundIn;                   // the class-path entry, or the file, that gave them
    bool foundInFile = false;              // foundIn is the class file itself
    ClassLoadProblem unreadable;           // the last found class that could not be read
    // The first super type of the class last parsed that was refused for a cycle (one still
    // open before a closed one), with the word that joins them ("extends", "implements").
    std::unique_ptr<SuperTypeCycle> superCycle;
    std::string superCycleWord;
    std::unique_ptr<SuperTypeCycle> refusedCycle; // this load's class, refused for a cycle
};

// Rebuilds the class path from nothing: empties the shared parse cache and this thread's, then,
// unless jreHome is empty, adds the JRE's library folders with their archives (a JDK without
// jmods: its runtime image), "." and the entries of CLASSPATH.
void resetClassPath(const std::string& jreHome);
// Adds a folder or archive path to the class path; an empty path is ignored.
void addClassPathEntry(const std::string& path);
// The entries of a class path list as java takes one (-cp, CLASSPATH): split at ":", an empty
// element ("a.jar::b", a ":" at either end, or the whole list empty) being the working folder ".".
std::vector<std::string> classPathList(const std::string& list);
// Drops a class (dotted or internal name) from the shared parse cache and from this thread's,
// and forgets where it was found: a later load searches the class path afresh.
void removeCachedClass(const std::string& name);

// Trees a parse cache keeps unless callers hold more: enough for the super types that many
// classes share and a run's recent classes, at some 50 KiB a tree.
constexpr std::size_t defaultParseCacheBudget = 768;
// Sets the budget of the shared parse cache (at least 1); trees beyond it go at the next load.
void setParseCacheBudget(std::size_t trees);

// While it lives on a thread, every load made on that thread (the parser's nested super-type
// loads too) goes through a parse cache of this scope's own, bounded by `budget` trees. Trees
// made there never reach another thread, so they need no lock: scopes on different threads
// run in parallel, meeting only for the moments in which the shared class path, the record of
// found places and the archives' indexes are looked up (entries are read and inflated apart). A scope made while
// another lives on the same thread uses that one's cache. The trees go with the scope, except
// those that callers still hold; those must stay on this thread.
class ParseCacheScope {
public:
    explicit ParseCacheScope(std::size_t budget = defaultParseCacheBudget);
    ~ParseCacheScope();
    ParseCacheScope(const ParseCacheScope&) = delete;
    ParseCacheScope& operator=(const ParseCacheScope&) = delete;

private:
    ParseCache* own; // null for a scope inside another
};

// Holds the class path's lock while it lives: for the use of trees of the shared cache (see
// the rule at the top).
class ClassPathLock {
public:
    ClassPathLock();
    ~ClassPathLock();
    ClassPathLock(const ClassPathLock&) = delete;
    ClassPathLock& operator=(const ClassPathLock&) = delete;
};
// Number of class entries of a .zip, .jar or .jmod archive, a runtime image or one module of
// it; when there is at least one, list
// receives their names ("/" separators, ".class" kept; a module's "classes/" folder left off).
int listClassEntries(const std::string& path, std::vector<std::string>& list);
// ASCII letters A to Z turned into a to z, every other byte kept.
std::string lowerCase(const std::string& s);

// The JRE home the class path was last built from (resetClassPath); empty for none.
std::string classPathJreHome();

// The runtime images on the class path that cannot be read, each as "<path>: <reason>": such an
// image gives no classes, and a lookup of one of them says only that it is not found. First, the
// file of the JDK home the class path was built from that should hold its platform classes, when
// it is no regular file (nuvix::jdk::platformFileProblem): the classes are then not found at all.
std::vector<std::string> unreadableImages();

// True when the class (dotted or internal name) is found on the class path in a platform
// module (nuvix::jdk::isPlatformModule: a JDK's jmods, its runtime image or rt.jar).
bool isPlatformClass(const std::string& name);

// The internal name under which a class that the system derives from the type `inputName` (an
// interface's implementation, a class's delegator) is defined, given `derivedName`, its name in
// the type's package. A type of a java package or of a platform module puts it under "jni/":
// no loader but the platform's may define classes in a java package, and a class defined in a
// platform module's package would join that module, whose natives the virtual machine warns of
// when registered from outside. Every generator that synthesises a class takes its place here.
std::string placeDerivedClass(const std::string& inputName, const std::string& derivedName);

// For callers that show or test the class path: a copy of it, in search order.
std::vector<std::string> classPathEntries();
// True when the parse cache holds the class (dotted or internal name): its tree, or where it
// was found, to read it again from there.
bool isClassCached(const std::string& name);
// Where a class (dotted or internal name) was found since the class path was last rebuilt: the
// class-path entry (folder, archive or runtime image) or the class file that gave its bytes;
// empty when it was not loaded or has been removed since.
std::string classFoundIn(const std::string& name);
// The number of cached classes, in the sense of isClassCached.
std::size_t cachedClassCount();
// For a program about to end: the parse cache is left to the end of the process instead of
// being freed tree by tree when the program's statics go (the process gives all its memory
// back at once). The cache keeps working until then.
void leaveParseCacheToProcessExit();
