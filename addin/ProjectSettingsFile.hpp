// The project settings file: the wizard's choices for one Visual C++ project (ProjectSettings)
// kept in an XML file beside the project file, with the extension ".jniprj". The wizard reads
// it once when it opens and writes it on "StoreSettings" and at the end of every "Generate".
//
// <NUVIX>
//   <GLOBALFILTER fields_bAll=".." ... methods_bExcludePrivate=".."/>
//   <NAMES_SUBSTITUTED FLDPX=".." MTHPX=".."><SUBSTITUTE NAME=".." TO=".."/>...</NAMES_SUBSTITUTED>
//   <MODULES><MODULE TYPE="2"><![CDATA[/path/lib.jar]]></MODULE>...</MODULES>
//   <CLASSES><CLASS NAME="a.B"><FILTER bUseGlobalFilter=".." bIsInterfaceIml=".." bIsMethodsIml=".."
//       strClassPath=".." TYPE=".."><MEMBERS><MEMBER NAME="run(I)V"/>...</MEMBERS></FILTER></CLASS>...</CLASSES>
//   <LAST_BUILD><CLASS>a.B</CLASS>...<INTERFACE>a.I</INTERFACE>...</LAST_BUILD>
// </NUVIX>
#pragma once
#include <string>

#include "SettingsRecords.hpp"
#include "win32/types.h"

enum class SettingsReadResult {
    NoFile,       // no project, or no settings file yet (or an empty one): defaults, silently
    Refused,      // a link to nothing, a FIFO, a folder, a device at the name: defaults, told the user
    Unreadable,   // a file that is not well-formed XML: defaults
    Partial,      // the reading stopped at something missing or malformed; what came before stays
    Complete,
};

// The settings file of a project file: the same folder and name, the extension replaced by
// ".jniprj" (a dot in a folder name is not an extension). Empty for an empty project path.
std::string projectSettingsPath(const std::string& projectFile);

class ProjectSettingsFile {
public:
    // projectFile: the full path of the project file; empty when there is no project, and then
    // neither loading nor saving does anything.
    explicit ProjectSettingsFile(const std::string& projectFile);

    const std::string& path() const { return path_; }

    // Fills settings from the file: the modules, the selected classes and the filter are
    // emptied first; the substitutions are replaced when the file has a substitution section.
    // A file that is there but can be read only in part (or not at all) is reported to the
    // user once, in a box owned by owner, and its original is copied beside it (".bak")
    // before the next save through this same object
    // replaces it: keep the object for the saves. A name that holds no file to read (a link to
    // nothing, a FIFO, a folder) is said at once, in a box too, and is never opened. The
    // last-build lists are read even when an earlier section stopped the reading, so that the
    // last run's files can still be removed.
    SettingsReadResult load(ProjectSettings& settings, win32::HWND owner = nullptr);

    // What stopped the last load, and where; empty after a complete one.
    const std::string& problem() const { return problem_; }

    // Writes the whole file anew from settings, making a read-only file writable first; a link
    // at the file's name is replaced by the file, never written through, and the user is told
    // (see replaceSettingsFile). A failure is shown in a box owned by owner ("NUVIX Add-In Error") and answers false; the
    // file is then left as it was.
    bool save(const ProjectSettings& settings, win32::HWND owner = nullptr);

private:
    std::string path_;
    std::string problem_;
    bool keepOriginal_ = false;   // the file on disk was not fully read: back it up before a save
};
