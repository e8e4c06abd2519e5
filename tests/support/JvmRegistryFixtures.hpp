// Test support: registry fixtures of the vendors' JDK and JRE keys and of the JRE mirror, as
// ".reg" text. Include only in tests that link addin_mirror.
#pragma once
#include <string>

#include "JvmRegistryKeys.hpp"
#include "RegistryText.hpp"

namespace testsupport::jvmreg {

using reg::key;
using reg::sz;

inline const std::string hklm = "HKEY_LOCAL_MACHINE\\";
inline const std::string sunJdk = hklm + sunJvmKeys.jdkKey;
inline const std::string sunJre = hklm + sunJvmKeys.jreKey;
inline const std::string sunMirror = hklm + sunJvmKeys.mirrorKey;
inline const std::string ibmJdk = hklm + ibmJvmKeys.jdkKey;
inline const std::string ibmJre = hklm + ibmJvmKeys.jreKey;
inline const std::string ibmMirror = hklm + ibmJvmKeys.mirrorKey;
inline const std::string maker = hklm + makerRootKey;

inline std::string current(const std::string& v) { return sz("CurrentVersion", v); }
inline std::string home(const std::string& h) { return sz("JavaHome", h); }
inline std::string version(const std::string& vendorKey, const std::string& v, const std::string& values = "") {
    return key(vendorKey + "\\" + v, values);
}
// A mirror version key for a JDK home that is not on this disk: the home is its own JRE home
// and the library is where a current JDK keeps it.
inline std::string mirrored(const std::string& mirror, const std::string& v, const std::string& h) {
    return version(mirror, v, home(h) + sz("RuntimeLib", h + "/lib/server/libjvm.so"));
}
// The Sun mirror's keys as the store writes them: the maker's keys above it have no values, so
// the mirror's own sections stand for them.
inline std::string underSun(const std::string& body) { return body; }

} // namespace testsupport::jvmreg
