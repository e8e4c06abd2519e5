// What keeps a vendor's registered JDK from being found through its JRE mirror, in the words
// that the setup program prints and the wizard shows as it opens: one text, so both say it alike.
#pragma once
#include <string>

#include "JvmRegistryKeys.hpp"

struct VendorMirrorCheck {
    // The vendor's JDK key or its own JRE key is there.
    bool registered = false;
    // Why the mirror names no JVM that the add-in and the runtime library can use: no version
    // key, no CurrentVersion or one naming no version key, or a JDK home that gives no JVM (the
    // current version's, else another's). Empty when nothing is wrong, and for a vendor whose own
    // JRE is registered, which needs no mirror.
    std::string problem;
    // The problem is the current version's, or that there is none: the add-in, which lists the
    // current version of each vendor, then lists no JVM of this vendor, or one that does not work.
    bool currentUnusable = false;
};

// Looks at the vendor's keys as they stand (after a mirror pass).
VendorMirrorCheck checkVendorMirror(const JvmVendorKeys& vendor);

// A registry that names no JDK of either vendor: "no JDK is registered in <registry> (no key ...)".
std::string noJdkRegisteredText(const std::string& registry);
