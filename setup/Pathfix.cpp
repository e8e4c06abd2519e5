// pathfix: makes a machine whose JDK is registered without its JRE usable by the add-in and
// the runtime library, by writing the JRE mirror keys.
#include "Pathfix.hpp"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "JreMirror.hpp"
#include "MirrorCheck.hpp"
#include "win32/registry.h"
#include "win32/system.h"

namespace {
constexpr win32::UINT broadcastTimeoutMs = 6000;

void say(const std::string& line) { std::fprintf(stderr, "pathfix: %s\n", line.c_str()); }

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
                const VendorMirrorCheck check = checkVendorMirror(*vendor);
                registered = registered || check.registered;
                if (failure.failed())
                    lines.push_back("the JRE mirror " + failure.key + " was not written: " + failure.reason);
                else if (!check.problem.empty())
                    lines.push_back(check.problem);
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
            say("no JRE mirror was written: " + noJdkRegisteredText(win32::registry::storeDescription()));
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
