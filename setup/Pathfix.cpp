// pathfix: makes a machine whose JDK is registered without its JRE usable by the add-in and
// the runtime library, by writing the JRE mirror keys.
#include "Pathfix.hpp"

#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "JdkLayout.hpp"
#include "JreMirror.hpp"
#include "RegistryAccess.hpp"
#include "files/file_kind.h"
#include "win32/registry.h"
#include "win32/system.h"

namespace {
constexpr win32::UINT broadcastTimeoutMs = 6000;

void say(const std::string& line) { std::fprintf(stderr, "pathfix: %s\n", line.c_str()); }

bool isFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// What a path that is no folder names: "a regular file", "a FIFO", ...; empty when nothing is there.
std::string whatIsAt(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? nuvix::files::fileKind(st.st_mode) : std::string();
}

// What one vendor's keys hold, as far as the mirror goes.
struct VendorState {
    bool registered = false;   // its JDK key or its own JRE key is there
    std::string problem;       // why its mirror names no JVM the add-in and the runtime can use
};

// Why a JDK version's home, as the mirror names it, gives no JVM; empty when it does.
std::string homeProblem(const JvmVendorKeys& vendor, const std::string& version, const std::string& home) {
    const std::string mirrorVersion = std::string(vendor.mirrorKey) + "\\" + version;
    const std::string source = std::string(vendor.jdkKey) + "\\" + version;
    if (home.empty()) return "the JRE mirror " + mirrorVersion + " names no JDK: " + source + " has no JavaHome";
    if (!isFolder(home)) {
        const std::string what = whatIsAt(home);
        if (what.empty())
            return "the JRE mirror " + mirrorVersion + " names a JDK that is not there: the folder " + home +
                   " (JavaHome of " + source + ") does not exist";
        return "the JRE mirror " + mirrorVersion + " names a JDK that is not there: " + home + " (JavaHome of " +
               source + ") is " + what + ", not a folder";
    }
    if (nuvix::jdk::runtimeLibrary(home).empty())
        return "the JRE mirror " + mirrorVersion + " names no JVM library: the JDK home " + home +
               " has no lib/server/libjvm.so";
    return std::string();
}

// Looks at one vendor's keys after its mirror pass. A vendor whose own JRE is registered needs
// no mirror; one with a JDK key is told when its mirror lists no current JDK (the add-in lists
// only the current version of each vendor) or names a JDK home that gives no JVM.
VendorState lookAtVendor(const JvmVendorKeys& vendor) {
    VendorState state;
    RegistryKey jre, jdk;
    if (jre.open(win32::HKEY_LOCAL_MACHINE, vendor.jreKey, win32::KEY_READ)) {
        state.registered = true;
        return state;
    }
    if (!jdk.open(win32::HKEY_LOCAL_MACHINE, vendor.jdkKey, win32::KEY_READ)) return state;
    state.registered = true;
    const std::string jdkKey = vendor.jdkKey;
    const std::string mirrorKey = vendor.mirrorKey;

    std::string current;
    const bool haveCurrent = readStringValue(jdk.get(), currentVersionValue, current) && !current.empty();
    bool anyVersion = false, currentFound = false;
    std::string currentProblem, otherProblem;
    std::string version;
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
    if (!anyVersion)
        state.problem = "the JRE mirror " + mirrorKey + " was not written: " + jdkKey + " has no version key";
    else if (!haveCurrent)
        state.problem = "the JRE mirror " + mirrorKey + " names no current JDK: " + jdkKey +
                        " has no CurrentVersion, and the add-in lists no JDK of a mirror without one";
    else if (!currentFound)
        state.problem = "the JRE mirror " + mirrorKey + " names no current JDK: the CurrentVersion \"" + current +
                        "\" of " + jdkKey + " is no version key of it";
    else
        state.problem = !currentProblem.empty() ? currentProblem : otherProblem;
    return state;
}

} // namespace

int runPathfix() {
    // The setup step must never fail on our account: whatever goes wrong, the exit status is 0.
    // Whatever keeps the add-in or the runtime library from finding a JVM through the mirror is
    // said in one line per vendor, for whoever reads the setup's output: a mirror the registry
    // refused, or one that names no usable JDK; and one line when the registry names no JDK at
    // all. With all done, or nothing to do because the vendor's own JRE is registered, nothing
    // is said. A registry file that is not understood in full is said too, though no mirror was
    // refused: the part not understood (a key nested too deep, a name too long) may be the very
    // JDK key that is looked for.
    try {
        bool saidAny = false, registered = false;
        std::vector<std::string> lines;
        std::string problem;
        {
            // One read of the registry file and at most one write, however many versions the
            // JDK keys list: each change would otherwise replace the whole file.
            win32::registry::Transaction transaction;
            for (const JvmVendorKeys* vendor : {&ibmJvmKeys, &sunJvmKeys}) {
                const MirrorFailure failure =
                    MirrorJdkToJre(vendor->jreKey, vendor->jdkKey, vendor->mirrorKey, MirrorPolicy::Rewrite);
                const VendorState state = lookAtVendor(*vendor);
                registered = registered || state.registered;
                if (failure.failed())
                    lines.push_back("the JRE mirror " + failure.key + " was not written: " + failure.reason);
                else if (!state.problem.empty())
                    lines.push_back(state.problem);
            }
            problem = win32::registry::storeProblem();
            // What only the writing tells (a full disk) keeps the whole mirror from being written.
            if (transaction.end() != win32::ERROR_SUCCESS)
                lines.assign(1, "the JRE mirror was not written: " + win32::registry::lastRefusal());
        }
        for (const std::string& line : lines) say(line);
        saidAny = !lines.empty();
        if (!saidAny && !problem.empty())
            say("the JRE mirror was not written: " + problem);
        else if (!saidAny && !registered)
            say("no JRE mirror was written: no JDK is registered in " + win32::registry::storeDescription() +
                " (no key HKEY_LOCAL_MACHINE\\" + sunJvmKeys.jdkKey + " nor HKEY_LOCAL_MACHINE\\" + ibmJvmKeys.jdkKey +
                ")");
    } catch (const std::exception& e) {
        say(std::string("the JRE mirror was not written: ") + e.what());
    } catch (...) {
    }
    try {
        win32::DWORD_PTR result = 0;
        win32::SendMessageTimeoutA(win32::HWND_BROADCAST, win32::WM_SETTINGCHANGE, 0,
                                   reinterpret_cast<win32::LPARAM>("Environment"), win32::SMTO_ABORTIFHUNG,
                                   broadcastTimeoutMs, &result);
    } catch (...) {
    }
    return 0;
}
