// Test support: a project folder for the generator wizard as a user has it: the Visual C++
// project file with its settings file, an installation folder whose global settings file names
// this machine's JDK as the current JVM, and a registry holding that JDK. Include only in tests
// that link addin_mirror.
#pragma once
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "FileText.hpp"
#include "JvmRegistryFixtures.hpp"

namespace testsupport::wizard {

using testsupport::readFile;

inline bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Makes a new folder named stem plus a unique ending, holding App.vcproj and App.jniprj (copies
// of projectSource and settingsSource) and the folder "install" with the global settings file
// naming javaHome as the current JVM "SUN17"; points ZARIVIR71UDU at "install" and loads a
// registry in which javaHome is the current JDK and JRE 17. Answers the folder, empty when it
// could not be made.
inline std::string makeProjectFolder(const std::string& stem, const std::string& projectSource,
                                     const std::string& settingsSource, const std::string& javaHome) {
    std::string pattern = stem + "XXXXXX";
    if (!::mkdtemp(pattern.data())) return std::string();
    const std::string dir = pattern;
    std::ofstream(dir + "/App.vcproj", std::ios::binary) << readFile(projectSource);
    std::ofstream(dir + "/App.jniprj", std::ios::binary) << readFile(settingsSource);
    const std::string install = dir + "/install";
    ::mkdir(install.c_str(), 0755);
    std::ofstream(install + "/virizarudari.xml") << "<Project><CurrentJVM Name=\"SUN17\" JREPath=\"" << javaHome
                                                 << "\" JDKPath=\"" << javaHome
                                                 << "\"/><ExtraJVMs/><AddedPaths/></Project>";
    ::setenv("ZARIVIR71UDU", install.c_str(), 1);
    reg::load(jvmreg::key(jvmreg::sunJre, jvmreg::current("17")) +
              jvmreg::version(jvmreg::sunJre, "17", jvmreg::home(javaHome)) +
              jvmreg::key(jvmreg::sunJdk, jvmreg::current("17")) +
              jvmreg::version(jvmreg::sunJdk, "17", jvmreg::home(javaHome)));
    return dir;
}

} // namespace testsupport::wizard
