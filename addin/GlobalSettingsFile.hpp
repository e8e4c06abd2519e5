// The global settings file "virizarudari.xml" in the installation folder (the environment
// variable ZARIVIR71UDU): the current JVM with its JRE's library archives, the JVMs the user
// defined by hand, and the extra archives added to the class path. The installed-JVMs page
// reads it once when the wizard opens and writes it after every change of the JVM choice.
//
// <Project>
//   <CurrentJVM Name=".." JREPath=".." JDKPath=".."><![CDATA[/jre/lib/rt.jar]]>...</CurrentJVM>
//   <ExtraJVMs><ExtraJVM Name=".." JREPath=".." JDKPath=".."/>...</ExtraJVMs>
//   <AddedPaths><![CDATA[/extra.jar]]>...</AddedPaths>
// </Project>
#pragma once
#include <set>
#include <string>

#include "SettingsRecords.hpp"
#include "win32/types.h"

// What the file holds; the installed-JVMs page keeps these as its members.
struct GlobalSettings {
    JvmDefinition currentJvm;
    JvmSet extraJvms;
    std::set<std::string> addedPaths;   // the same paths as currentJvm.addedPaths
};

// The installation folder: the value of ZARIVIR71UDU; empty when the variable is not set.
std::string installationFolder();

// The library archives of a JRE home: the ".zip", ".jar" (and, for a JDK 9 and later, the
// ".jmod") archives of its library folders, and for a JDK without jmods its runtime image
// lib/modules, as full paths. Empty for an empty home.
std::set<std::string> jreLibraryArchives(const std::string& jreHome);

class GlobalSettingsFile {
public:
    // folder: the installation folder; empty when it is unknown, and then every load and save
    // fails.
    explicit GlobalSettingsFile(const std::string& folder);

    // folder + "/virizarudari.xml"; empty without a folder.
    const std::string& path() const { return path_; }

    // Fills settings from the file and answers true. A file that is missing, is not well-formed,
    // or lacks CurrentJVM, ExtraJVMs or one of their Name, JREPath and JDKPath attributes is
    // unreadable: settings get the defaults (no JVM, no definitions, no archives) and the answer
    // is false. A file that is there but unreadable is reported to the user once, in a box owned
    // by owner, and its original is copied beside it (".bak") before the next save replaces it.
    // A name that holds no file to read (a link to nothing, a FIFO, a folder) is said at once,
    // in a box too, and is never opened.
    bool load(GlobalSettings& settings, win32::HWND owner = nullptr);

    // What made the last load fail, and where; empty after a successful one.
    const std::string& problem() const { return problem_; }

    // Rebuilds the current JVM's library archives from its JRE home, then writes the file anew
    // (a link at its name is replaced, never written through: see replaceSettingsFile).
    // A failure answers false after a box: the one that asks the user to restart the IDE when
    // the installation folder is unknown or missing (an environment the IDE started with before
    // the installation), else one with the file and the reason ("NUVIX Add-In Error"), as the
    // project's settings file says it.
    bool save(GlobalSettings& settings, win32::HWND owner = nullptr);

private:
    std::string folder_;
    std::string path_;
    std::string problem_;
    bool keepOriginal_ = false;
};
