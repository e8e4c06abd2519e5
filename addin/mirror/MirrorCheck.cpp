// What keeps a vendor's registered JDK from being found through its JRE mirror.
#include "MirrorCheck.hpp"

#include <strings.h>
#include <sys/stat.h>

#include "JdkLayout.hpp"
#include "RegistryAccess.hpp"
#include "files/file_kind.h"

namespace {

// stat follows symbolic links, so a link to a folder counts as a folder; a failed stat, whether
// the path is absent or unreadable, counts as no folder.
bool isFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// What a path that is no folder names: "a regular file", "a FIFO", ...; empty when nothing is there.
std::string whatIsAt(const std::string& path) {
    struct stat st;
    // A failed stat gives the empty string, which homeProblem takes to mean that nothing is at the
    // path.
    return ::stat(path.c_str(), &st) == 0 ? nuvix::files::fileKind(st.st_mode) : std::string();
}

// Why a JDK version's home, as the mirror names it, gives no JVM; empty when it does.
std::string homeProblem(const JvmVendorKeys& vendor, const std::string& version, const std::string& home) {
    const std::string mirrorVersion = std::string(vendor.mirrorKey) + "\\" + version;
    const std::string source = std::string(vendor.jdkKey) + "\\" + version;
    // An empty home stands for two cases in checkVendorMirror: the version key did not open, or
    // its JavaHome was missing or empty. Both get this text.
    if (home.empty()) return "the JRE mirror " + mirrorVersion + " names no JDK: " + source + " has no JavaHome";
    if (!isFolder(home)) {
        const std::string what = whatIsAt(home);
        if (what.empty())
            return "the JRE mirror " + mirrorVersion + " names a JDK that is not there: the folder " + home +
                   " (JavaHome of " + source + ") does not exist";
        return "the JRE mirror " + mirrorVersion + " names a JDK that is not there: " + home + " (JavaHome of " +
               source + ") is " + what + ", not a folder";
    }
    // By here the home is a folder; the JVM library's absence is the last thing checked.
    if (nuvix::jdk::runtimeLibrary(home).empty())
        return "the JRE mirror " + mirrorVersion + " names no JVM library: the JDK home " + home +
               " has no lib/server/libjvm.so";
    return std::string();
}

} // namespace

// When the vendor's own JRE key opens, the vendor is registered and the check ends with no
// problem, because no mirror is needed. When neither key opens, registered stays false and all
// else stays empty.
VendorMirrorCheck checkVendorMirror(const JvmVendorKeys& vendor) {
    VendorMirrorCheck check;
    RegistryKey jre, jdk;
    if (jre.open(win32::HKEY_LOCAL_MACHINE, vendor.jreKey, win32::KEY_READ)) {
        check.registered = true;
        return check;
    }
    if (!jdk.open(win32::HKEY_LOCAL_MACHINE, vendor.jdkKey, win32::KEY_READ)) return check;
    check.registered = true;
    const std::string jdkKey = vendor.jdkKey;
    const std::string mirrorKey = vendor.mirrorKey;

    std::string current;
    // A CurrentVersion that is present but empty counts as none.
    const bool haveCurrent = readStringValue(jdk.get(), currentVersionValue, current) && !current.empty();
    bool anyVersion = false, currentFound = false;
    std::string currentProblem, otherProblem;
    std::string version;
    // The loop stops at the first index enumSubkeyName refuses. A name too long for its buffer
    // therefore ends the walk, and later versions go unexamined.
    for (win32::DWORD index = 0; enumSubkeyName(jdk.get(), index, version); ++index) {
        anyVersion = true;
        RegistryKey versionKey;
        std::string home;
        if (versionKey.open(jdk.get(), version, win32::KEY_READ)) readStringValue(versionKey.get(), javaHomeValue, home);
        const std::string problem = homeProblem(vendor, version, home);
        // Version names are compared without regard to case, as the registry finds keys.
        const bool isCurrent = haveCurrent && strcasecmp(version.c_str(), current.c_str()) == 0;
        if (isCurrent) {
            currentFound = true;
            currentProblem = problem;
        } else if (otherProblem.empty()) {
            otherProblem = problem;
        }
    }
    // For example, take versions "1.8" and "11" with CurrentVersion "1.8". If the home of 1.8 is
    // good and the home of 11 is missing, currentUnusable is false and the problem is the text for
    // 11.
    check.currentUnusable = !anyVersion || !haveCurrent || !currentFound || !currentProblem.empty();
    // The conditions are tested in order, and the first that holds gives the text. A current
    // version's own problem outranks any other version's.
    if (!anyVersion)
        check.problem = "the JRE mirror " + mirrorKey + " was not written: " + jdkKey + " has no version key";
    else if (!haveCurrent)
        check.problem = "the JRE mirror " + mirrorKey + " names no current JDK: " + jdkKey +
                        " has no CurrentVersion, and the add-in lists no JDK of a mirror without one";
    else if (!currentFound)
        check.problem = "the JRE mirror " + mirrorKey + " names no current JDK: the CurrentVersion \"" + current +
                        "\" of " + jdkKey + " is no version key of it";
    else
        check.problem = !currentProblem.empty() ? currentProblem : otherProblem;
    return check;
}

std::string noJdkRegisteredText(const std::string& registry) {
    return "no JDK is registered in " + registry + " (no key HKEY_LOCAL_MACHINE\\" + sunJvmKeys.jdkKey +
           " nor HKEY_LOCAL_MACHINE\\" + ibmJvmKeys.jdkKey + ")";
}
