// Writing the JRE mirror keys from a vendor's JDK key.
#include "JreMirror.hpp"

#include "JdkLayout.hpp"
#include "RegistryAccess.hpp"
#include "SharedKeySecurity.hpp"

namespace {

constexpr win32::REGSAM readWrite = win32::KEY_READ | win32::KEY_WRITE;

// Keeps the first refusal of the registry (no right, a read-only or damaged file); a key that
// is only absent is no failure.
void noteRefusal(MirrorFailure& failure, const std::string& key) {
    if (failure.failed()) return;
    const std::string why = win32::registry::lastRefusal();
    if (why.empty()) return;
    failure.key = key;
    failure.reason = why;
}

// One mirror version key per JDK version subkey; a failed creation ends the pass.
void mirrorVersions(win32::HKEY jdk, const std::string& mirrorKey, const win32::SECURITY_ATTRIBUTES& security,
                    MirrorFailure& failure) {
    RegistryKey target;
    std::string version;
    for (win32::DWORD index = 0; enumSubkeyName(jdk, index, version); ++index) {
        const std::string targetKey = mirrorKey + "\\" + version;
        if (!target.create(win32::HKEY_LOCAL_MACHINE, targetKey, readWrite, &security)) {
            noteRefusal(failure, targetKey);
            break;
        }
        RegistryKey source;
        std::string home;
        // An empty home names no JVM: the version key stays empty, as for a missing one.
        if (source.open(jdk, version, win32::KEY_READ) && readStringValue(source.get(), javaHomeValue, home) &&
            !home.empty()) {
            if (!writeStringValue(target.get(), javaHomeValue, mirrorJavaHome(home))) noteRefusal(failure, targetKey);
            if (!writeStringValue(target.get(), runtimeLibValue, mirrorRuntimeLib(home))) noteRefusal(failure, targetKey);
        }
    }
}

void copyCurrentVersion(win32::HKEY jdk, const std::string& mirrorKey, MirrorFailure& failure) {
    std::string current;
    if (!readStringValue(jdk, currentVersionValue, current)) return;
    RegistryKey mirror;
    if (!mirror.open(win32::HKEY_LOCAL_MACHINE, mirrorKey, readWrite) ||
        !writeStringValue(mirror.get(), currentVersionValue, current))
        noteRefusal(failure, mirrorKey);
}

} // namespace

std::string mirrorJavaHome(const std::string& jdkHome) { return nuvix::jdk::jreHome(jdkHome); }

std::string mirrorRuntimeLib(const std::string& jdkHome) {
    const std::string found = nuvix::jdk::runtimeLibrary(jdkHome);
    if (!found.empty()) return found;
    // A home that is not (yet) on this disk: where a current JDK keeps the library.
    const std::string jre = mirrorJavaHome(jdkHome);
    return jre + (jre.empty() || jre.back() == '/' ? "" : "/") + "lib/server/libjvm.so";
}

MirrorFailure MirrorJdkToJre(const std::string& jreKey, const std::string& jdkKey, const std::string& mirrorKey,
                             MirrorPolicy policy) {
    MirrorFailure failure;
    SharedKeySecurity security;
    security.Initialize();
    const win32::SECURITY_ATTRIBUTES attributes = security.attributes();

    RegistryKey jre, jdk;
    const bool haveJre = jre.open(win32::HKEY_LOCAL_MACHINE, jreKey, win32::KEY_READ);
    const bool haveJdk = jdk.open(win32::HKEY_LOCAL_MACHINE, jdkKey, win32::KEY_READ);

    if (policy == MirrorPolicy::KeepComplete) {
        RegistryKey mirror;
        std::string current;
        if (mirror.open(win32::HKEY_LOCAL_MACHINE, mirrorKey, readWrite) &&
            readStringValue(mirror.get(), currentVersionValue, current)) {
            mirror.close();
            // The vendor's own JRE has been installed since: the mirror has served its turn.
            if (haveJre && win32::RegDeleteTreeA(win32::HKEY_LOCAL_MACHINE, mirrorKey.c_str()) != win32::ERROR_SUCCESS)
                noteRefusal(failure, mirrorKey);
            return failure;
        }
    }
    if (haveJre || !haveJdk) return failure;
    mirrorVersions(jdk.get(), mirrorKey, attributes, failure);
    copyCurrentVersion(jdk.get(), mirrorKey, failure);
    return failure;
}

MirrorFailure mirrorAllVendors(MirrorPolicy policy) {
    MirrorFailure first;
    for (const JvmVendorKeys* vendor : {&ibmJvmKeys, &sunJvmKeys}) {
        const MirrorFailure failure = MirrorJdkToJre(vendor->jreKey, vendor->jdkKey, vendor->mirrorKey, policy);
        if (!first.failed()) first = failure;
    }
    return first;
}
