// pathfix: makes a machine whose JDK is registered without its JRE usable by the add-in and
// the runtime library, by writing the JRE mirror keys.
#include "Pathfix.hpp"

#include <cstdio>
#include <exception>
#include <string>

#include "JreMirror.hpp"
#include "win32/registry.h"
#include "win32/system.h"

namespace {
constexpr win32::UINT broadcastTimeoutMs = 6000;
}

int runPathfix() {
    // The setup step must never fail on our account: whatever goes wrong, the exit status is 0.
    // A mirror that could not be written is said in one line, for whoever reads the setup's
    // output; with nothing to do, or all done, nothing is said. A registry file that is not
    // understood in full is said too, though no mirror was refused: the part not understood
    // (a key nested too deep, a name too long) may be the very JDK key that is looked for.
    try {
        const MirrorFailure failure = mirrorAllVendors(MirrorPolicy::Rewrite);
        if (failure.failed()) {
            std::fprintf(stderr, "pathfix: the JRE mirror %s was not written: %s\n", failure.key.c_str(),
                         failure.reason.c_str());
        } else {
            const std::string problem = win32::registry::storeProblem();
            if (!problem.empty()) std::fprintf(stderr, "pathfix: the JRE mirror was not written: %s\n", problem.c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pathfix: the JRE mirror was not written: %s\n", e.what());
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
