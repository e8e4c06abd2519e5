// Where the vendors register their JDKs and JREs, and where the add-in and the setup program
// keep the JRE mirror of a JDK registered without its JRE. Paths are relative to
// HKEY_LOCAL_MACHINE. The runtime library reads the mirror keys too: the names must not change.
#pragma once

struct JvmVendorKeys {
    const char* namePrefix;   // prefix of the JVM names found under these keys
    const char* jdkKey;       // read
    const char* jreKey;       // read
    const char* mirrorKey;    // written
};

// The Sun mirror ends in "Java2 Runtime Environment" although Sun's own JRE key does not.
inline constexpr JvmVendorKeys sunJvmKeys{
    "SUN", "SOFTWARE\\JavaSoft\\Java Development Kit", "SOFTWARE\\JavaSoft\\Java Runtime Environment",
    "SOFTWARE\\BRIMOX\\JavaSoft\\Java2 Runtime Environment"};
inline constexpr JvmVendorKeys ibmJvmKeys{
    "IBM", "SOFTWARE\\IBM\\Java Development Kit", "SOFTWARE\\IBM\\Java2 Runtime Environment",
    "SOFTWARE\\BRIMOX\\IBM\\Java2 Runtime Environment"};

// The maker's own root, above both mirrors.
inline constexpr const char* makerRootKey = "SOFTWARE\\BRIMOX";

// Values of a version key and of a vendor or mirror key.
inline constexpr const char* javaHomeValue = "JavaHome";
inline constexpr const char* runtimeLibValue = "RuntimeLib";
inline constexpr const char* currentVersionValue = "CurrentVersion";
