/*
 * Answers questions about a Java installation folder by probing it with stat and directory reads;
 * the only file whose contents are read is the release file. Small helpers test for folders,
 * regular files and non-empty folders and build paths. jreHome and jmodsFolder then choose between
 * the older layout with a jre folder and the newer one with jmods or a lib/modules image. Most
 * queries give an empty string for an empty home or when nothing fits. Several build on each
 * other: platformImage defers to jmods, and archiveLeftOffBeside and javaBaseArchive follow
 * platformImage. The path tests (isPlatformModule, isRuntimeImage, splitImagePath) look only at
 * the text of a path.
 */
#include "JdkLayout.hpp"

#include <dirent.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <strings.h>
#include <sys/stat.h>

#include "files/file_kind.h"

namespace nuvix::jdk {
namespace {

// An empty path is refused before stat is called. stat follows symbolic links, so a link to a
// folder counts as a folder.
bool isDirectory(const std::string& p)
{
    struct stat st;
    return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFile(const std::string& p)
{
    struct stat st;
    return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Adds a slash only when a lacks a trailing one. An empty a gives b unchanged, so join("", "jre")
// is the relative path "jre".
std::string join(const std::string& a, const char* b)
{
    if (a.empty() || a.back() == '/')
        return a + b;
    return a + "/" + b;
}

// Candidates are tried in the order given, so an earlier one wins when several exist; empty when
// none is a regular file.
std::string firstFile(const std::string& home, std::initializer_list<const char*> candidates)
{
    for (const char* c : candidates) {
        std::string p = join(home, c);
        if (isFile(p))
            return p;
    }
    return std::string();
}

// A folder that cannot be opened (missing, or not a folder) counts as empty. Only "." and ".." are
// skipped, so any other entry, hidden ones included, counts.
bool hasEntries(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    bool found = false;
    while (const struct dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

// An unset JAVA_HOME, or one that names no folder, falls back to the fixed path, which is not
// checked.
std::string defaultJavaHome()
{
    const char* env = std::getenv("JAVA_HOME");
    if (env && isDirectory(env))
        return env;
    return "/usr/lib/jvm/default-java";
}

std::string jreHome(const std::string& home)
{
    std::string jre = join(home, "jre");
    return isDirectory(jre) ? jre : home;
}

// The older layout is tried first, so a jre/lib with entries wins even when the home also has
// jmods.
std::string jreHomeOfJdk(const std::string& home)
{
    if (home.empty())
        return std::string();
    const std::string jre = join(home, "jre");
    if (hasEntries(join(jre, "lib")))
        return jre;
    // The newer layout needs a lib with entries and also either a jmods folder or a lib/modules
    // regular file.
    if (hasEntries(join(home, "lib")) && (isDirectory(join(home, "jmods")) || isFile(join(home, "lib/modules"))))
        return home;
    return std::string();
}

std::string runtimeLibrary(const std::string& home)
{
    // The newer lib/server comes first and the client builds come last.
    return firstFile(home, {"lib/server/libjvm.so", "jre/lib/server/libjvm.so", "jre/lib/amd64/server/libjvm.so",
                            "lib/amd64/server/libjvm.so", "lib/client/libjvm.so", "jre/lib/amd64/client/libjvm.so"});
}

namespace {

// The folder of a home's module archives: <home>/jmods, else <jre>/jmods; empty without one.
std::string jmodsFolder(const std::string& home)
{
    // The home is checked before its JRE home. Without a jre folder both bases are the same path,
    // so it is checked twice.
    for (const std::string& base : {home, jreHome(home)})
        if (isDirectory(join(base, "jmods")))
            return join(base, "jmods");
    return std::string();
}

} // namespace

// The three lib folders are listed whether or not they exist; jmods is added only when it is
// there.
std::vector<std::string> libraryFolders(const std::string& home)
{
    std::string jre = jreHome(home);
    std::vector<std::string> folders = {join(jre, "lib"), join(jre, "lib/ext"), join(jre, "lib/javaws")};
    // JDK 9 and later keep the platform classes in module archives.
    const std::string jmods = jmodsFolder(home);
    if (!jmods.empty())
        folders.push_back(jmods);
    return folders;
}

bool isModuleArchive(const std::string& path)
{
    // The last five characters are compared without regard to case, so "A.JMOD" matches.
    return path.size() >= 5 && strcasecmp(path.c_str() + path.size() - 5, ".jmod") == 0;
}

bool isPlatformModule(const std::string& path)
{
    if (isModuleArchive(path))
        return true;
    std::string image, module;
    // Judged by name alone: a path like <home>/lib/modules/java.base counts whether or not it
    // exists.
    if (splitImagePath(path, image, module))
        return true;
    static const std::string rtJar = "lib/rt.jar";
    // The path must end in lib/rt.jar, and "lib" must be the whole path or follow a slash. So
    // "/x/jre/lib/rt.jar" matches but "/x/mylib/rt.jar" does not.
    return path.size() >= rtJar.size() && path.compare(path.size() - rtJar.size(), rtJar.size(), rtJar) == 0 &&
           (path.size() == rtJar.size() || path[path.size() - rtJar.size() - 1] == '/');
}

std::string platformImage(const std::string& home)
{
    if (home.empty())
        return std::string();
    // A jmods folder takes precedence, so a home with both gives no image.
    if (!jmodsFolder(home).empty())
        return std::string();
    const std::string image = join(jreHome(home), "lib/modules");
    return isFile(image) ? image : std::string();
}

std::string platformFile(const std::string& home)
{
    if (home.empty())
        return std::string();
    const std::string jmods = jmodsFolder(home);
    // The chosen file is not checked for existence here.
    return jmods.empty() ? join(jreHome(home), "lib/modules") : join(jmods, "java.base.jmod");
}

std::string platformFileProblem(const std::string& home)
{
    const std::string file = platformFile(home);
    if (file.empty())
        return std::string();
    struct stat st;
    // A missing file, or one stat cannot reach, gives no message. Only something that exists and
    // is not a regular file does.
    if (::stat(file.c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return std::string();
    return file + ": " + files::notRegularFile(st.st_mode);
}

std::string platformClassesMissing(const std::string& home)
{
    if (home.empty())
        return std::string();
    struct stat st;
    // errno is read straight after stat. Missing paths get a fixed phrase, and other failures give
    // strerror's text.
    if (::stat(home.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? "there is no such folder"
                                                   : std::string("it cannot be looked at: ") + std::strerror(errno);
    if (!S_ISDIR(st.st_mode))
        return "it is " + files::fileKind(st.st_mode) + ", no folder";
    // Any one of the three sources is enough.
    if (!jmodsFolder(home).empty() || !platformImage(home).empty() || isFile(join(jreHome(home), "lib/rt.jar")))
        return std::string();
    return "it has no jmods folder, no runtime image lib/modules and no rt.jar";
}

std::string archiveLeftOffBeside(const std::string& home)
{
    if (platformImage(home).empty())
        return std::string();
    return join(join(jreHome(home), "lib"), "jrt-fs.jar");
}

std::string javaBaseArchive(const std::string& home)
{
    if (home.empty())
        return std::string();
    const std::string image = platformImage(home);
    // The image path ends in lib/modules, so this gives <jre>/lib/modules/java.base.
    if (!image.empty())
        return image + "/java.base";
    const std::string jmods = jmodsFolder(home);
    if (!jmods.empty())
        return join(jmods, "java.base.jmod");
    const std::string rt = join(jreHome(home), "lib/rt.jar");
    struct stat st;
    // Only existence is checked, so an rt.jar of any kind is returned.
    return ::stat(rt.c_str(), &st) == 0 ? rt : std::string();
}

std::string releaseVersion(const std::string& home)
{
    if (home.empty())
        return std::string();
    for (const std::string& base : {home, jreHome(home)}) {
        // Looked at before it is opened: a FIFO there would wait for a writer.
        const std::string file = join(base, "release");
        if (!isFile(file))
            continue;
        std::ifstream in(file);
        std::string line;
        static const std::string key = "JAVA_VERSION=";
        // At most 1000 lines are read, and the first JAVA_VERSION= line decides.
        for (int lines = 0; lines < 1000 && std::getline(in, line); ++lines) {
            if (line.compare(0, key.size(), key) != 0)
                continue;
            std::string value = line.substr(key.size());
            // Quotes are stripped only when both ends have one.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            std::size_t end = 0;
            while (end < value.size() && std::isdigit(static_cast<unsigned char>(value[end])))
                ++end;
            // Trace: "17.0.15" has leading digits "17", which is not "1", so "17" is returned.
            if (end == 0)
                return std::string();
            // The older numbering: 1.8.0_412 is known as 1.8.
            if (value.compare(0, end, "1") == 0 && end + 1 < value.size() && value[end] == '.' &&
                std::isdigit(static_cast<unsigned char>(value[end + 1]))) {
                // Trace: "1.8.0_412" has leading digits "1", followed by '.' and '8', so end moves
                // past "8" and "1.8" is returned.
                ++end;
                while (end < value.size() && std::isdigit(static_cast<unsigned char>(value[end])))
                    ++end;
            }
            return value.substr(0, end);
        }
        // A release file without the key ends the search, so the JRE home's file is not consulted.
        return std::string();
    }
    return std::string();
}

bool isRuntimeImage(const std::string& path)
{
    static const std::string tail = "lib/modules";
    if (path.size() < tail.size() || path.compare(path.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    // "lib" must be the whole prefix or follow a slash, so "/x/mylib/modules" is no image.
    return path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/';
}

bool splitImagePath(const std::string& path, std::string& image, std::string& module)
{
    if (isRuntimeImage(path)) {
        image = path;
        module.clear();
        return true;
    }
    const std::size_t slash = path.rfind('/');
    // Only one level below the image is accepted, and a trailing slash is rejected.
    // "/j/lib/modules/java.base" splits into "/j/lib/modules" and "java.base".
    if (slash == std::string::npos || slash + 1 == path.size() || !isRuntimeImage(path.substr(0, slash)))
        return false;
    image = path.substr(0, slash);
    module = path.substr(slash + 1);
    return true;
}

} // namespace nuvix::jdk
