// pathfix: makes a machine whose JDK is registered without its JRE usable by the add-in and
// the runtime library, by writing the JRE mirror keys.
#include "Pathfix.hpp"

#include "JreMirror.hpp"
#include "win32/system.h"

namespace {
constexpr win32::UINT broadcastTimeoutMs = 6000;
}

int runPathfix() {
    // The setup step must never fail on our account: whatever goes wrong, the exit status is 0.
    try {
        mirrorAllVendors(MirrorPolicy::Rewrite);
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
