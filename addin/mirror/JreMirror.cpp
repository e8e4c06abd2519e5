// Writing the JRE mirror keys from a vendor's JDK key.
#include "JreMirror.hpp"

#include "JdkLayout.hpp"
#include "RegistryAccess.hpp"
#include "SharedKeySecurity.hpp"

namespace {

constexpr win32::REGSAM readWrite = win32::KEY_READ | win32::KEY_WRITE;

// One mirror version key per JDK version subkey; a failed creation ends the pass.
void mirrorVersions(win32::HKEY jdk, const std::string& mirrorKey, const win32::SECURITY_ATTRIBUTES& security) {
    RegistryKey target;
    std::string version;
    for (win32::DWORD index = 0; enumSubkeyName(jdk, index, version); ++index) {
        if (!target.create(win32::HKEY_LOCAL_MACHINE, mirrorKey + "\\" + version, readWrite, &security)) break;
        RegistryKey source;
        std::string home;
        // An empty home names no JVM: the version key stays empty, as for a missing one.
        if (source.open(jdk, version, win32::KEY_READ) && readStringValue(source.get(), javaHomeValue, home) &&
            !home.empty()) {
            writeStringValue(target.get(), javaHomeValue, mirrorJavaHome(home));
            writeStringValue(target.get(), runtimeLibValue, mirrorRuntimeLib(home));
        }
    }
}

void copyCurrentVersion(win32::HKEY jdk, const std::string& mirrorKey) {
    std::string current;
    if (!readStringValue(jdk, currentVersionValue, current)) return;
    RegistryKey mirror;
    if (mirror.open(win32::HKEY_LOCAL_MACHINE, mirrorKey, readWrite))
        writeStringValue(mirror.get(), currentVersionValue, current);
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

void MirrorJdkToJre(const std::string& jreKey, const std::string& jdkKey, const std::string& mirrorKey,
                    MirrorPolicy policy) {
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
            if (haveJre) win32::RegDeleteTreeA(win32::HKEY_LOCAL_MACHINE, mirrorKey.c_str());
            return;
        }
    }
    if (haveJre || !haveJdk) return;
    mirrorVersions(jdk.get(), mirrorKey, attributes);
    copyCurrentVersion(jdk.get(), mirrorKey);
}

void mirrorAllVendors(MirrorPolicy policy) {
    for (const JvmVendorKeys* vendor : {&ibmJvmKeys, &sunJvmKeys})
        MirrorJdkToJre(vendor->jreKey, vendor->jdkKey, vendor->mirrorKey, policy);
}
