// Command-line generation run: the steps the add-in's Generate button takes for the selected
// classes, without the IDE. Rebuilds the class path (the JRE's library folders, the working
// folder, CLASSPATH and the given entries), writes one proxy per class (native skeletons for
// the classes named with --natives) and then "defproxies.h" and "defproxies.cpp".
//
// nuvix_generate --out DIR [--jre HOME] [--classpath ENTRY[:ENTRY]...]...
//                [--natives CLASS]... [--implement INTERFACE]... [--delegator CLASS]...
//                [--archive FILE [--package PACKAGE]...] [--jobs N] CLASS...
// --classpath takes a list split at ":", as java's -cp: an empty element is the working folder.
// --implement writes a C++ implementation (<pkg_Interface>JNIImpl) of a Java interface instead
// of a proxy.
// --delegator writes a C++ delegator (<pkg_Class>JNIDelegator) of a Java class or interface
// instead of a proxy. A class named also without either option (or with --natives) gets its
// proxy as well.
// --archive selects every public class of a JAR, ZIP or module archive (of the packages given,
// subpackages included, java.lang.ref not holding java.lang.reflect), as if each had been
// picked in the wizard; --package without --archive is a mistake.
// --jobs runs the classes on N threads (default: one per core); the files and the log are the
// same as with one.
//
// Prints one line per class and kind of files: "generated" (every file of it replaced) or
// "FAILED", the class, and " (implementation)" or " (delegator)" for those; each failure's
// reason goes to standard error.
// A class may be named in its internal form too (java/lang/String): it is the class of that
// dotted name, in what is printed and generated alike.
// --help prints the usage on standard output and ends the run (exit status 0).
//
// Exit status: 0 when every class and the shared files were written; 1 when any was not (the
// others are still written), each failure named on standard error with the class and the
// file; 2 for a command line that cannot be run (an unknown option, no --out, --out given
// twice, no class, --package without --archive, a file given as a class, each named before
// the usage; an archive that cannot be read, an output folder that cannot be made or written,
// an earlier run's NUVIX.LOG there that cannot be removed).
#include "ArchiveReader.hpp"
#include "ClassFileConstants.hpp"
#include "ClassFileHead.hpp"
#include "ClassFileLoader.hpp"
#include "GenerationJobs.hpp"
#include "JavaClassName.hpp"
#include "JdkLayout.hpp"
#include "StringUtil.hpp"
#include "TypeMapping.hpp"
#include "cli/command_line.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <new>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <system_error>
#include <vector>

namespace {

const cli::Program program{
    "nuvix_generate",
    "usage: nuvix_generate --out DIR [--jre HOME] [--classpath ENTRY[:ENTRY]...]...\n"
    "                      [--natives CLASS]... [--implement INTERFACE]... [--delegator CLASS]...\n"
    "                      [--archive FILE [--package PACKAGE]...] [--jobs N] CLASS...\n"
    "       nuvix_generate --help\n"};

void complain(const std::string& text) { std::cerr << program.name() << ": " << text << "\n"; }

// What a result line says after the class name: nothing for a proxy (with or without its
// natives), else which files the line is about.
const char* kindText(JobKind kind)
{
    switch (kind) {
    case JobKind::Implementation:
        return " (implementation)";
    case JobKind::Delegator:
        return " (delegator)";
    default:
        return "";
    }
}

// The access flags of the class file that an archive's entry holds, read from its head: only
// as much of the entry is inflated as the head needs (a few KiB, more for a large constant
// pool, never more than an entry that is read at all may hold). False when the entry cannot be
// read or holds no class file's head; the loader then says why.
bool entryAccessFlags(const std::string& archive, const std::string& entry, unsigned& flags)
{
    std::vector<unsigned char> bytes;
    std::string error;
    for (std::size_t length = 4096;; length *= 16) {
        if (archive::readEntryHead(archive, entry, length, bytes, error) != archive::ReadResult::Ok)
            return false;
        const HeadRead head = readHeadAccessFlags(bytes.data(), bytes.size(), flags);
        // A head cut short where the entry ends is for the loader to name.
        if (head != HeadRead::Short || bytes.size() < length)
            return head == HeadRead::Whole;
    }
}

// The dotted names of the public classes of an archive whose internal names begin with one of
// the packages' prefixes ("java/lang/ref/": that package and its subpackages; all classes when
// there are none), in the archive's order. Entries that cannot be read
// are named in `damage`. A class's flags are read from its head, which is far quicker than a
// parse of every class in the archive (java.base has six thousand, half of them not public);
// an entry whose head cannot be read that way goes to the loader, which says what is wrong.
std::vector<std::string> publicClasses(const std::string& archive, const std::vector<std::string>& prefixes,
                                       std::vector<std::string>& damage)
{
    std::vector<std::string> entries, out;
    listClassEntries(archive, entries);
    const std::string entryPrefix = nuvix::jdk::isModuleArchive(archive) ? nuvix::jdk::moduleClassesPrefix() : "";
    for (std::string name : entries) {
        name = name.substr(0, name.size() - 6); // ".class"
        if (name == "module-info" || name.find("package-info") != std::string::npos)
            continue;
        bool wanted = prefixes.empty();
        for (const std::string& p : prefixes)
            wanted = wanted || name.compare(0, p.size(), p) == 0;
        if (!wanted)
            continue;
        unsigned flags = 0;
        if (entryAccessFlags(archive, entryPrefix + name + ".class", flags)) {
            if (flags & ACC_PUBLIC)
                out.push_back(replaceChar(name, '/', '.'));
            continue;
        }
        ClassLoadProblems problems;
        ClassFileLoader loader;
        antlr::RefAST tree;
        loader.loadClass(tree, name, archive, problems);
        if (tree && (classAccessFlags(tree) & ACC_PUBLIC))
            out.push_back(replaceChar(name, '/', '.'));
        // Only the entry itself: super types are the business of the class that names them.
        for (const ClassLoadProblem& p : problems.unreadable())
            if (p.className == name)
                damage.push_back(p.text());
    }
    return out;
}

// True when the archive can be read as one; otherwise says what is wrong with the file.
// A directory damaged part way is reported and its readable entries are still used.
bool checkArchive(const std::string& path, std::vector<std::string>& damage)
{
    std::vector<std::string> names;
    std::string error;
    if (archive::listEntries(path, names, error))
        return true;
    if (names.empty()) {
        complain("cannot read the archive " + path + ": " + error);
        return false;
    }
    damage.push_back(path + ": " + error);
    return true;
}

// A class path entry that gives no classes is said at once: the classes looked for there would
// otherwise only be "not found", with no word of the entry that was meant to hold them.
void checkClassPathEntry(const std::string& entry)
{
    struct stat st;
    if (::stat(entry.c_str(), &st) != 0) {
        complain("warning: class path entry " + entry + ": " + std::strerror(errno));
        return;
    }
    if (S_ISDIR(st.st_mode))
        return;
    std::vector<std::string> names;
    std::string error;
    if (!archive::listEntries(entry, names, error) && names.empty())
        complain("warning: class path entry " + entry + " cannot be read as an archive: " + error);
}

// Every class inherits from java.lang.Object: when neither the JRE home nor the class path gives
// it, every class lacks its members, which each would otherwise report on its own without the
// cause. Asked once every class-path entry is in, so that a class path that holds the platform's
// classes itself is not taken for one without them.
bool exists(const std::string& path);

void checkPlatformClasses(const std::string& home)
{
    const std::optional<ClassLoadProblem> problem = objectProblem();
    if (!problem)
        return;
    // Found and unreadable (damaged, or compressed as it is not read here): that, not "not found".
    if (!problem->notFound()) {
        complain("warning: java.lang.Object cannot be read: " + problem->location + ": " + problem->reason +
                 "; members inherited from the platform's classes are left out. Give --jre a JDK home whose "
                 "classes can be read, or a --classpath entry that holds java.base's classes");
        return;
    }
    const std::vector<std::string> images = unreadableImages();
    const std::string platformFile = nuvix::jdk::platformFileProblem(home);
    std::string why;
    if (!platformFile.empty())
        why = ": " + platformFile;
    else if (!images.empty())
        why = ": its runtime image " + images.front();
    else if (const std::string missing = nuvix::jdk::platformClassesMissing(home); !missing.empty())
        why = ": " + missing;
    complain("warning: java.lang.Object is not found under the JRE home " + (home.empty() ? "\"\"" : home) + why +
             ", nor on the class path; members inherited from the platform's classes are left out. Give --jre "
             "a JDK home (JDK 9 or later, with jmods or lib/modules), or a --classpath entry that holds "
             "java.base's classes");
}

// The output folder with its parents; false, with the reason said, when it cannot be made.
bool makeFolder(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!ec && std::filesystem::is_directory(folder, ec))
        return true;
    complain("cannot make the output folder " + folder + ": " + (ec ? ec.message() : std::string("not a folder")));
    return false;
}

// False, with the reason said, when files cannot be made in the folder: a folder without the
// permission would otherwise fail each file on its own, and a run that can write none is a
// command line that cannot be run. (Removing a log that is not there does not ask for it.)
bool writable(const std::string& folder)
{
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0)
        return true;
    complain("cannot write in the output folder " + folder + ": " + std::strerror(errno));
    return false;
}

// Removes the log an earlier run left (a symbolic link itself, not what it names); false, with
// the reason said, when it is there and cannot be removed, or when the folder cannot be
// written at all (a read-only file system refuses even to remove a file that is not there; a
// folder without the permission is asked).
bool removeStaleLog(const std::string& folder, const std::string& log)
{
    if (::unlink(log.c_str()) == 0 || errno == ENOENT)
        return writable(folder);
    const int code = errno;
    struct stat st;
    if (::lstat(log.c_str(), &st) != 0 && errno == ENOENT)
        complain("cannot write in the output folder " + folder + ": " + std::strerror(code));
    else
        complain("cannot remove the log of an earlier run, " + log + ": " + std::strerror(code));
    return false;
}

// A positive count of threads, at most a few thousand.
unsigned threadCount(const std::string& text)
{
    std::size_t used = 0;
    unsigned long n = 0;
    try {
        n = std::stoul(text, &used);
    } catch (const std::exception&) {
    }
    if (text.empty() || used != text.size() || !std::isdigit(static_cast<unsigned char>(text[0])) || n < 1 || n > 4096)
        throw cli::Mistake("--jobs needs a number of threads from 1 to 4096, not \"" + text + "\"");
    return static_cast<unsigned>(n);
}

bool exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The mistake when a name given for a class is a file's path (an archive, a class file, a
// folder), which is given with --archive or --classpath; empty for a name taken as a class. A
// name that ends as an archive's or a class file's does (in lower case: java.lang.Class is a
// class) is a file's whether or not one is there; another is one only when it holds a "/" and
// is there (a class of the default package is not refused for a file of its name in the working
// folder).
std::string fileGivenForAClass(const std::string& name)
{
    const std::string shown = cli::shown(name);
    const std::string archiveOptions = "with --archive (to generate its public classes) or with --classpath (to find "
                                       "classes in it)";
    struct stat st;
    const bool there = ::stat(name.c_str(), &st) == 0;
    if (there && S_ISDIR(st.st_mode) && name.find('/') != std::string::npos)
        return shown + " is a folder, not a class: give it with --classpath (to find classes in it)";
    if (endsWith(name, ".class"))
        return shown + " is a class file, not a class: give the folder that holds its package with --classpath, "
                       "and the class by its name (p.C for FOLDER/p/C.class)";
    bool archiveName = false;
    for (const char* end : {".jar", ".zip", ".jmod"})
        archiveName = archiveName || endsWith(name, end);
    if (!there && archiveName)
        return shown + " names a file, not a class (there is no such file): give an archive " + archiveOptions;
    if (there && (archiveName || name.find('/') != std::string::npos))
        return shown + " is a file, not a class: give it " + archiveOptions;
    return std::string();
}

// A class named in its internal form (java/lang/String) as the dotted name the run prints and
// generates; any other name as given, for the run to take or refuse. A file's path given for a
// class is a mistake: it would be looked up as a class of that name, and fail as no class can.
std::string className(const std::string& name)
{
    if (const std::string file = fileGivenForAClass(name); !file.empty())
        throw cli::Mistake(file);
    if (name.find('/') == std::string::npos || binaryNameProblem(name))
        return name;
    return JavaClassName(name).dotted();
}

// A package as --package names it, dotted or internal, with a separator or ".*" after it or not
// (java.lang.ref, java/lang/ref/, java.lang.ref.*): the internal prefix of its classes' names
// and of its subpackages', "java/lang/ref/", which java/lang/reflect/... does not begin with.
std::string packagePrefix(const std::string& given)
{
    std::string prefix = replaceChar(given, '.', '/');
    if (prefix.size() >= 2 && prefix.compare(prefix.size() - 2, 2, "/*") == 0)
        prefix.pop_back();
    while (!prefix.empty() && prefix.back() == '/')
        prefix.pop_back();
    if (prefix.empty())
        throw cli::Mistake("--package needs the name of a package, not \"" + cli::shown(given) + "\"");
    return prefix + "/";
}

// The packages given, for a message: "the package a.b" or "the packages a.b, c".
std::string packagesText(const std::vector<std::string>& given)
{
    std::string text = given.size() == 1 ? "the package " : "the packages ";
    for (std::size_t i = 0; i < given.size(); ++i)
        text += (i ? ", " : "") + printableText(given[i]);
    return text;
}

// What a command line asks for.
struct Request {
    bool help = false;
    std::string out;
    std::string jre = nuvix::jdk::defaultJavaHome();
    std::vector<std::string> classPath; // one entry each, the lists given split
    std::vector<std::string> archives;
    std::vector<std::string> packagesGiven; // as written, for messages
    std::vector<std::string> packages;      // their classes' internal prefixes
    // plain: the classes named without an option, and (once the archives are read) theirs.
    std::set<std::string> plain, natives, implement, delegators;
    unsigned jobs = 0;

    bool namesClasses() const
    {
        return !plain.empty() || !natives.empty() || !implement.empty() || !delegators.empty();
    }
};

// The command line as a request; a mistake in it is thrown. --help ends the reading.
Request readCommandLine(int argc, char** argv)
{
    Request r;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw cli::Mistake(a + " needs a value");
            return argv[++i];
        };
        if (a == "--help") {
            r.help = true;
            return r;
        } else if (a == "--out") {
            const std::string folder = value();
            // Which was meant cannot be told: the files would go to one and not the other.
            if (!r.out.empty())
                throw cli::Mistake(cli::givenTwice("--out", r.out, folder, "folder"));
            r.out = folder;
        } else if (a == "--jre")
            r.jre = value();
        else if (a == "--classpath") {
            const std::vector<std::string> entries = classPathList(value());
            r.classPath.insert(r.classPath.end(), entries.begin(), entries.end());
        } else if (a == "--natives")
            r.natives.insert(className(value()));
        else if (a == "--implement")
            r.implement.insert(className(value()));
        else if (a == "--delegator")
            r.delegators.insert(className(value()));
        else if (a == "--archive")
            r.archives.push_back(value());
        else if (a == "--jobs")
            r.jobs = threadCount(value());
        else if (a == "--package") {
            r.packagesGiven.push_back(value());
            r.packages.push_back(packagePrefix(r.packagesGiven.back()));
        } else if (!a.empty() && a[0] == '-')
            throw cli::Mistake("unknown option " + printableText(a));
        else
            r.plain.insert(className(a));
    }
    if (r.out.empty())
        throw cli::Mistake("--out is missing: name the folder the files are written to");
    // It picks among the archives' classes; without one it would pick nothing, unsaid.
    if (!r.packages.empty() && r.archives.empty())
        throw cli::Mistake("--package is given without --archive: it picks the classes of the archives given");
    if (!r.namesClasses() && r.archives.empty())
        throw cli::Mistake("no class named: name the classes to generate, or an archive with --archive");
    return r;
}

// Builds the class path of the run (the JRE's folders, the working folder, CLASSPATH, the
// entries and the archives given) and adds the archives' public classes, of the packages given,
// to the plain classes. What cannot be read of an archive is said and kept in `damage`. False,
// said, when an archive cannot be read at all.
bool readClassPath(Request& request, std::vector<std::string>& damage)
{
    resetClassPath(nuvix::jdk::jreHome(request.jre));
    for (const std::string& entry : request.classPath) {
        checkClassPathEntry(entry);
        addClassPathEntry(entry);
    }
    for (const std::string& archive : request.archives) {
        if (!checkArchive(archive, damage))
            return false;
        addClassPathEntry(archive);
        std::vector<std::string> found = publicClasses(archive, request.packages, damage);
        request.plain.insert(found.begin(), found.end());
    }
    checkPlatformClasses(request.jre);
    for (const std::string& d : damage)
        complain("unreadable: " + d);
    return true;
}

// Only archives were named, and they gave no class: says so (the damage is said already).
void sayNoClassSelected(const Request& request, const std::vector<std::string>& damage)
{
    if (!damage.empty())
        return;
    if (request.packagesGiven.empty())
        complain("no public class in the archives given");
    else
        complain("no public class of " + packagesText(request.packagesGiven) + " in the archives given");
}

// Makes the output folder and removes the log an earlier run left there; false, said, when
// either cannot be done.
bool prepareOutputFolder(const std::string& out, const std::string& folder)
{
    if (!makeFolder(out))
        return false;
    // The log of an earlier run in this folder would stand beside this run's files as if it
    // told of them. The run replaces the log whole at its end, or removes it when nothing
    // failed; but a log that cannot be written then (a full disk) would leave the earlier one,
    // so it goes first. (The wizard's Generate keeps it to the end, and its box says when the
    // one there is an earlier run's.)
    return removeStaleLog(out, folder + logFileBaseName);
}

// The jobs of the run: the classes in name order, as the wizard's selection.
GenerationInput jobsOf(const Request& request, const std::string& folder)
{
    std::set<std::string> classes = request.plain;
    classes.insert(request.natives.begin(), request.natives.end());
    classes.insert(request.implement.begin(), request.implement.end());
    classes.insert(request.delegators.begin(), request.delegators.end());
    GenerationInput input;
    input.folder = folder;
    input.threads = request.jobs;
    // A class named in several ways gets the files of each: a program that wraps a delegate made
    // through the proxy needs both the proxy and the delegator. --natives is a proxy too.
    for (const std::string& name : classes) {
        ClassJob job;
        job.className = name;
        const bool natives = request.natives.count(name) != 0;
        if (natives || request.plain.count(name)) {
            job.kind = natives ? JobKind::Natives : JobKind::Proxy;
            input.jobs.push_back(job);
        }
        if (request.implement.count(name)) {
            job.kind = JobKind::Implementation;
            input.jobs.push_back(job);
        }
        if (request.delegators.count(name)) {
            job.kind = JobKind::Delegator;
            input.jobs.push_back(job);
        }
    }
    return input;
}

// Prints one line per class and kind, says each failure and warning, and points to the log
// when the run failed; the exit status.
int report(const GenerationResult& result, bool damaged, const std::string& folder)
{
    bool ok = !damaged && result.ok();
    for (const ClassResult& c : result.classes) {
        // A name may hold a line end: one line per class all the same.
        std::cout << (c.written ? "generated " : "FAILED ") << printableText(c.className) << kindText(c.kind) << "\n";
        for (const std::string& w : c.warnings)
            complain("warning: " + w);
        for (const std::string& f : c.failures)
            complain(f);
    }
    for (const std::string& r : result.sharedFailures)
        complain(r);
    std::cout << std::flush;
    if (!std::cout) {
        // Nowhere to say what was done: that is a failure too.
        complain("cannot write to standard output");
        ok = false;
    }
    if (!ok) {
        // The log is pointed to only when this run wrote it; the failures are said above.
        const std::string log = folder + logFileBaseName;
        if (result.logError.failed())
            complain("cannot write the log " + result.logError.text());
        if (!result.logError.failed() && exists(log))
            std::cerr << "There are problems in generating of JNI wrappers! See " << log << "\n";
        else
            std::cerr << "There are problems in generating of JNI wrappers!\n";
    }
    return ok ? 0 : 1;
}

int run(int argc, char** argv)
{
    Request request;
    try {
        request = readCommandLine(argc, argv);
    } catch (const cli::Mistake& mistake) {
        return program.refuse(mistake.what());
    }
    if (request.help)
        return program.help();
    std::vector<std::string> damage;
    if (!readClassPath(request, damage))
        return 2;
    if (!request.namesClasses()) {
        sayNoClassSelected(request, damage);
        return 1;
    }
    const std::string folder = request.out.back() == '/' ? request.out : request.out + "/";
    if (!prepareOutputFolder(request.out, folder))
        return 2;
    // One failure does not stop the run.
    const int status = report(runGeneration(jobsOf(request, folder)), !damage.empty(), folder);
    // The parsed trees go with the process; freeing them node by node would only take time.
    leaveParseCacheToProcessExit();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    // A class that runs out of memory fails alone; memory that runs out elsewhere ends the run
    // here, its files not committed (every one keeps its old text), instead of aborting.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        complain("out of memory");
        return 1;
    } catch (const std::exception& e) {
        complain(e.what());
        return 1;
    }
}
