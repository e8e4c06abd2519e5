// Registry discovery of the installed Java virtual machines.
#include "JvmDiscovery.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "ArchiveReader.hpp"
#include "JdkLayout.hpp"
#include "MirrorCheck.hpp"
#include "RegistryAccess.hpp"
#include "files/file_kind.h"

namespace {

// Every version subkey of an open key that holds a "JavaHome", with that home.
template <class Visit>
void forEachVersionHome(win32::HKEY key, Visit visit) {
    // The loop ends at the first index enumSubkeyName answers false for; a subkey that will not
    // open or lacks the value is only skipped, and an empty home is still passed on.
    std::string version;
    for (win32::DWORD index = 0; enumSubkeyName(key, index, version); ++index) {
        RegistryKey sub;
        std::string home;
        if (sub.open(key, version, win32::KEY_READ) && readStringValue(sub.get(), javaHomeValue, home))
            visit(version, home);
    }
}

// The JRE pass (from the JRE key or its mirror) creates the entries, and the JDK pass only adds
// homes to entries of the same name. CurrentVersion then picks the installed one, so the order of
// the three steps matters.
void enumerateVendor(const JvmVendorKeys& vendor, JvmSet& foundJvms, JvmSet& installedJvms) {
    RegistryKey jre;
    // The mirror is read only when the JRE key cannot be opened; with neither, the vendor adds
    // nothing and its JDK key is not looked at.
    if (!jre.open(win32::HKEY_LOCAL_MACHINE, vendor.jreKey, win32::KEY_READ) &&
        !jre.open(win32::HKEY_LOCAL_MACHINE, vendor.mirrorKey, win32::KEY_READ))
        return;
    const std::string prefix = vendor.namePrefix;
    forEachVersionHome(jre.get(), [&](const std::string& version, const std::string& home) {
        // Prefix "SUN" and subkey "1.4.2_05" give the name "SUN1.4.2_05"; an empty JRE home gives
        // no entry.
        if (!home.empty()) foundJvms.insert(JvmDefinition{prefix + version, home, std::string(), {}, {}});
    });

    RegistryKey jdk;
    if (!jdk.open(win32::HKEY_LOCAL_MACHINE, vendor.jdkKey, win32::KEY_READ)) return;
    forEachVersionHome(jdk.get(), [&](const std::string& version, const std::string& home) {
        // The probe carries only the name; a JDK version without a JRE entry of that name changes
        // nothing.
        const auto found = foundJvms.find(JvmDefinition{prefix + version, {}, {}, {}, {}});
        if (found == foundJvms.end()) return;
        JvmDefinition withJdk = *found;
        withJdk.jdkHome = home;
        foundJvms.erase(found);
        // A JDK version registered with an empty home names no usable JVM.
        if (!home.empty()) foundJvms.insert(withJdk);
    });

    std::string current;
    if (!readStringValue(jdk.get(), currentVersionValue, current)) return;
    const auto chosen = foundJvms.find(JvmDefinition{prefix + current, {}, {}, {}, {}});
    // A current version that never had a JRE home, or was dropped above, gives nothing, so each
    // vendor adds at most one.
    if (chosen != foundJvms.end()) installedJvms.insert(*chosen);
}

} // namespace

void EnumerateJvms(JvmSet& foundJvms, JvmSet& installedJvms) {
    installedJvms.clear();
    foundJvms.clear();
    for (const JvmVendorKeys* vendor : {&sunJvmKeys, &ibmJvmKeys}) enumerateVendor(*vendor, foundJvms, installedJvms);
}

std::vector<std::string> DiscoverJvms(JvmSet& foundJvms, JvmSet& installedJvms) {
    std::vector<std::pair<const JvmVendorKeys*, MirrorFailure>> mirrored;
    // Mirrors are written before enumerating, so a vendor lacking its JRE key is read from the
    // mirror just written; each failure is kept for the report.
    for (const JvmVendorKeys* vendor : {&ibmJvmKeys, &sunJvmKeys})
        mirrored.emplace_back(vendor, MirrorJdkToJre(vendor->jreKey, vendor->jdkKey, vendor->mirrorKey,
                                                     MirrorPolicy::KeepComplete));
    EnumerateJvms(foundJvms, installedJvms);
    std::vector<std::string> problems;
    for (const auto& [vendor, failure] : mirrored) {
        const std::string prefix = vendor->namePrefix;
        const bool listed = std::any_of(installedJvms.begin(), installedJvms.end(), [&](const JvmDefinition& jvm) {
            // Listed means an installed name starts with the vendor's prefix, e.g. "SUN1.4.2_05"
            // for "SUN".
            return jvm.name.compare(0, prefix.size(), prefix) == 0;
        });
        if (listed) continue;
        const VendorMirrorCheck check = checkVendorMirror(*vendor);
        // A failed mirror write is reported ahead of the key check, whose message counts only when
        // it finds the current version unusable.
        if (failure.failed())
            problems.push_back("the JRE mirror " + failure.key + " was not written: " + failure.reason);
        else if (check.currentUnusable && !check.problem.empty())
            problems.push_back(check.problem);
    }
    return problems;
}

PlatformClassesProblem platformClassesProblem(const std::string& jreHome) {
    if (jreHome.empty()) return {};
    // A FIFO, a folder or a device where the classes should be: said, not opened.
    const std::string first = nuvix::jdk::platformFile(jreHome);
    struct stat st;
    if (::stat(first.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return {first, nuvix::files::notRegularFile(st.st_mode)};
    // Where the class path of this home finds java.lang.Object.
    const std::string archivePath = nuvix::jdk::javaBaseArchive(jreHome);
    if (archivePath.empty()) return {};
    std::string image, module;
    nuvix::jdk::splitImagePath(archivePath, image, module);
    std::string entry = "java/lang/Object.class";
    // In a module archive the class lies under moduleClassesPrefix(), which is put before the
    // usual entry name.
    if (nuvix::jdk::isModuleArchive(archivePath)) entry = nuvix::jdk::moduleClassesPrefix() + entry;
    std::vector<unsigned char> bytes;
    std::string error;
    switch (archive::readEntry(archivePath, entry, bytes, error)) {
    case archive::ReadResult::Ok:
        return {};
    case archive::ReadResult::NoEntry:
        return {archivePath, "it holds no java.lang.Object"};
    case archive::ReadResult::NoArchive: {
        // A file that is no archive, or an image whose index is damaged: the reader says why.
        std::vector<std::string> names;
        // When splitImagePath found an image, that image file is named rather than the path into
        // it.
        const std::string file = image.empty() ? archivePath : image;
        if (!archive::listEntries(archivePath, names, error) && !error.empty()) return {file, error};
        return {file, "it cannot be read"};
    }
    default:
        return {archivePath, error};
    }
}
