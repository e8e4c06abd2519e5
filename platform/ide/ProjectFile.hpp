// One project file held in memory: its XML, what kind of project it is, whether it has
// unsaved changes, and the conversions between the file's Windows-style relative paths and
// paths on disk. Shared by the automation objects that show parts of it.
#pragma once
#include <memory>
#include <string>

#include "ide/automation.h"
#include "xml/dom.h"

namespace ide::detail {

struct ProjectFile {
    std::string path;    // full path of the project file
    std::string kind;    // one of ide::kinds
    xml::Document document;
    bool dirty = false;

    // Reads the file; throws com::Error with what and where when it cannot be used.
    static std::shared_ptr<ProjectFile> open(const std::string& path);

    bool isVisualCpp() const { return kind == kinds::vcProject; }
    // The folder of the project file, ending in "/".
    std::string folder() const;
    // The element that holds the project's files; created when create is true and it is missing.
    xml::NodePtr filesElement(bool create);
    // Whether node is still part of this project's document.
    bool contains(const xml::NodePtr& node) const;
    void save();
};

using ProjectFilePtr = std::shared_ptr<ProjectFile>;

// A RelativePath of the project file (".\a.cpp", "..\lib\x.h", "sub/y.cpp") as a path on disk.
std::string diskPath(const std::string& projectFolder, const std::string& relativePath);
// A path on disk as the project file writes it: relative to the project folder, with "\".
std::string relativePath(const std::string& projectFolder, const std::string& diskPath);
// "/a/./b/../c" -> "/a/c".
std::string normalise(const std::string& path);

// A COM error for a call the model refuses.
[[noreturn]] void fail(com::HRESULT code, const std::string& description);

// Boolean property text of project files ("TRUE"/"FALSE"; numbers and other cases are read).
bool readBool(const std::string& text, bool fallback);
int readInt(const std::string& text, int fallback);

} // namespace ide::detail
