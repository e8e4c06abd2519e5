// The JRE mirror: for a vendor whose JDK is registered but whose JRE is not, one key laid out
// like the vendor's JRE key, so that the add-in and the runtime library find a JVM home and
// the JVM's shared library in one place.
//
// Mirror key:  "CurrentVersion" = the JDK key's "CurrentVersion"
//   <version>  one subkey per version subkey of the JDK key, with
//     "JavaHome"   = the JRE home of that JDK home (a JDK 9+ home is its own JRE home)
//     "RuntimeLib" = the JVM shared library below that JDK home
#pragma once
#include <string>

#include "JvmRegistryKeys.hpp"

enum class MirrorPolicy {
    // The add-in: a complete mirror (one with "CurrentVersion") is left as it is, and deleted
    // once the vendor's own JRE key exists.
    KeepComplete,
    // The setup program: the mirror is written again on every run while the vendor's JRE key
    // is missing, and never deleted.
    Rewrite,
};

// The first change of the mirror that the registry refused: the key and the registry's reason,
// which names its file. A key that is only absent is no failure.
struct MirrorFailure {
    std::string key;
    std::string reason;
    bool failed() const { return !key.empty(); }
};

// Mirrors one vendor's JDK key (paths relative to HKEY_LOCAL_MACHINE). A refused change ends
// nothing but what the Win32 calls end; without the right to write HKEY_LOCAL_MACHINE nothing
// is written. The add-in ignores the answer; the setup program tells it.
MirrorFailure MirrorJdkToJre(const std::string& jreKey, const std::string& jdkKey, const std::string& mirrorKey,
                             MirrorPolicy policy = MirrorPolicy::KeepComplete);

// Both vendors, IBM first, then Sun; the first failure of either.
MirrorFailure mirrorAllVendors(MirrorPolicy policy);

// The values a mirror version key gets for a JDK home.
std::string mirrorJavaHome(const std::string& jdkHome);
std::string mirrorRuntimeLib(const std::string& jdkHome);
