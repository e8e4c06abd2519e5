// Finding the installed Java virtual machines in the registry, and whether a JVM's home gives
// the platform's classes. In the registry: per vendor, the JDK's current
// version with the JRE home of the same version, taken from the vendor's JRE key or, when that
// is missing, from the JRE mirror (mirror/JreMirror.hpp), which the wizard writes first.
#pragma once
#include <string>
#include <vector>

#include "JreMirror.hpp"
#include "SettingsRecords.hpp"

// Rebuilds both sets. foundJvms: every version with a JRE home, named by the vendor prefix
// immediately followed by the version ("SUN1.4.2_05"), with the JDK home of the same version
// where the JDK key has one. installedJvms: at most one per vendor, the JDK's current version.
// Registry failures are silent: what cannot be read is absent.
void EnumerateJvms(JvmSet& foundJvms, JvmSet& installedJvms);

// The wizard's discovery as it opens: the JRE mirror of each vendor (IBM, then Sun; a complete
// mirror is kept), then EnumerateJvms. Answers why a vendor whose JDK is registered gives no
// JVM to list, one line each, in the setup program's words: the mirror the registry refused, or
// what its keys lack (no version key, no CurrentVersion or one naming no version key, a current
// version without JavaHome). A vendor listed, or not registered, gives no line.
std::vector<std::string> DiscoverJvms(JvmSet& foundJvms, JvmSet& installedJvms);

// Why the platform's classes of a JRE home cannot be read though the home holds them: its
// runtime image, java.base's module archive or rt.jar is no regular file, is damaged, or lacks
// java.lang.Object. None (why empty) when java.lang.Object reads, and for a folder that holds
// none of them, which is no JDK layout this can judge.
struct PlatformClassesProblem {
    std::string file;   // the file that cannot be read, below the JRE home
    std::string why;
    explicit operator bool() const { return !why.empty(); }
};
PlatformClassesProblem platformClassesProblem(const std::string& jreHome);
