// Where things are in a Java installation. Both layouts are recognised: JDK 9 and later
// (no jre/ folder, platform classes in jmods/*.jmod or, where there are none, only in the
// runtime image lib/modules; lib/server/libjvm.so) and the older one (jre/, jre/lib/rt.jar,
// jre/lib/amd64/server/libjvm.so).
#pragma once
#include <string>
#include <vector>

namespace nuvix::jdk {

// JAVA_HOME when it names a folder, else the distribution's default JDK.
std::string defaultJavaHome();

// The JRE home of a JDK or JRE home: <home>/jre where that folder exists, else <home>.
std::string jreHome(const std::string& home);

// The JRE home that a folder chosen as a JDK home stands for: <home>/jre when that folder has
// a lib folder with entries (the older layout), <home> itself for a JDK 9 and later (lib with
// entries beside jmods or lib/modules); empty when the folder is neither.
std::string jreHomeOfJdk(const std::string& home);

// The JVM's shared library below a JDK or JRE home; empty when none is there.
std::string runtimeLibrary(const std::string& home);


// The JRE's library folders whose archives make up the platform class path:
// <jre>/lib, <jre>/lib/ext, <jre>/lib/javaws, and <home>/jmods where it exists.
std::vector<std::string> libraryFolders(const std::string& home);

// True for a module archive (".jmod", compared without regard to case).
bool isModuleArchive(const std::string& path);

// True for a place where a JDK keeps its platform classes, in every layout: a module archive
// (jmods/*.jmod), a runtime image lib/modules or one module of it, or the older layout's
// lib/rt.jar. Classes found there belong to the platform (on JDK 9 and later to its named
// modules), whose packages no class of the system's own may join.
bool isPlatformModule(const std::string& path);

// The runtime image <jre>/lib/modules that holds the platform classes when the home has no
// jmods folder (most JDKs from 24 on ship so); empty when there is no such file or when jmods
// are there, which give the same classes and stay what is read.
std::string platformImage(const std::string& home);

// The file a JDK home's platform classes are read from first: its jmods/java.base.jmod where it
// has jmods, else its runtime image lib/modules (which may not be there); empty for no home.
std::string platformFile(const std::string& home);

// A JDK home whose platform classes would be read from a file that is there but is no regular
// file (a FIFO, a folder, a device): its jmods/java.base.jmod where it has jmods, else its runtime
// image lib/modules. "<path>: not a regular file (a FIFO)"; empty for any other home. Only
// looked at, never opened: a FIFO would wait for a writer.
std::string platformFileProblem(const std::string& home);

// Why a JDK or JRE home gives no platform classes, said of the home: "there is no such folder",
// "it is a regular file, no folder" (or a FIFO, a device, ...), "it has no jmods folder, no
// runtime image lib/modules and no rt.jar"; empty for no home and for a home that has one of
// them.
std::string platformClassesMissing(const std::string& home);

// The archive that stays off the class path and out of the JVM's libraries while the runtime
// image is read: <jre>/lib/jrt-fs.jar, which serves tools on older JDKs and holds older copies
// of some of the image's classes (jdk.internal.jimage, built for Java 8). Empty when the home's
// platform classes are not read from its image.
std::string archiveLeftOffBeside(const std::string& home);

// Where the class path of a JDK or JRE home finds java.base's classes, named as the Add Java
// Classes dialog offers it: <jmods>/java.base.jmod where the home has jmods, else
// <jre>/lib/modules/java.base where its runtime image is, else the older layout's
// <jre>/lib/rt.jar where that file is; empty when the home has none of them. A jmods folder
// answers its java.base.jmod even when that file is missing, as the class path looks there.
std::string javaBaseArchive(const std::string& home);

// The version a JDK or JRE home names in its release file (JAVA_VERSION="17.0.15"), as a
// registry names the version key it is installed under: the feature release ("17", "25"), or
// for the older numbering "1.8" of "1.8.0_412". Empty when the file or the value is missing or
// the value does not start with a number.
std::string releaseVersion(const std::string& home);

// True for a path named as a runtime image is: its last part "modules", in a folder "lib".
bool isRuntimeImage(const std::string& path);

// One module of a runtime image is named as the image's path, "/" and the module's name
// (<home>/lib/modules/java.base): the image's own way of naming its resources. True for such a
// path or for an image itself; image and module receive the parts (module empty for an image).
bool splitImagePath(const std::string& path, std::string& image, std::string& module);

// Inside a module archive, class entries live under this folder.
inline const char* moduleClassesPrefix() { return "classes/"; }

// A module archive is a ZIP after a header of this many bytes.
inline constexpr unsigned moduleHeaderSize = 4;

} // namespace nuvix::jdk
