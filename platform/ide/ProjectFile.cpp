// Reading, checking and saving one project file, and its path conversions.
#include "ProjectFile.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <cctype>
#include <vector>

namespace ide::detail {

// Every check in this file reports through this throw, so fail never returns and the code after a
// failed check is not reached.
void fail(com::HRESULT code, const std::string& description) { throw com::Error(code, description); }

namespace {

// The cast to unsigned char keeps bytes above 127 in the range std::toupper accepts.
std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Where an element sits, for messages: "Files/Filter "Source Files"/File 2".
std::string where(const xml::NodePtr& node) {
    std::vector<std::string> parts;
    // Climbs from the node to the first ancestor that is no element, collecting the innermost part
    // first; the parts are joined in reverse below.
    for (xml::NodePtr n = node; n && n->isElement(); n = n->parentNode()) {
        std::string part = n->nodeName();
        if (auto name = n->getAttribute("Name"))
            part += " \"" + *name + "\"";
        else if (xml::NodePtr parent = n->parentNode()) {
            // A 1-based index among siblings of the same element name, added only when there are
            // several: the second of three File elements reads "File 2", a lone one no number.
            const xml::NodeList siblings = parent->childElements(n->nodeName());
            const auto at = std::find(siblings.begin(), siblings.end(), n);
            if (siblings.size() > 1)
                part += " " + std::to_string(at - siblings.begin() + 1);
        }
        parts.push_back(part);
    }
    std::string out;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        out += (out.empty() ? "" : "/") + *it;
    return out;
}

// The attributes the model relies on must be there; a file without them is reported, not
// read in part.
void require(const std::string& file, const xml::NodeList& elements, const char* attribute) {
    // The first element without the attribute throws, so later ones go unchecked.
    for (const xml::NodePtr& e : elements)
        if (!e->hasAttribute(attribute))
            fail(com::E_FAIL, file + ": " + where(e) + " has no " + attribute + " attribute");
}

// Descends into Filter elements to any depth; children that are neither Filter nor File are not
// checked.
void checkFiles(const std::string& file, const xml::NodePtr& container) {
    for (const xml::NodePtr& child : container->childElements()) {
        if (child->nodeName() == "Filter") {
            require(file, {child}, "Name");
            checkFiles(file, child);
        } else if (child->nodeName() == "File") {
            require(file, {child}, "RelativePath");
        }
    }
}

} // namespace

std::shared_ptr<ProjectFile> ProjectFile::open(const std::string& path) {
    auto file = std::make_shared<ProjectFile>();
    // Kept absolute, so that the files it lists resolve the same from any working folder.
    file->path = path.empty() || path[0] == '/' ? path : normalise(std::filesystem::current_path().string() + "/" + path);
    file->document.setLayout(xml::Layout::ProjectFile);
    if (!file->document.load(path))
        fail(com::E_FAIL, "The project file cannot be read: " + file->document.parseError().describe());
    const xml::NodePtr root = file->document.documentElement();
    if (root->nodeName() != "VisualStudioProject")
        fail(com::E_FAIL, path + ": not a project file (its root element is " + root->nodeName() + ")");
    // The kind is chosen in this order: the ProjectType attribute, then a CSHARP child, then a
    // VisualBasic child, else miscProject.
    if (root->getAttribute("ProjectType") == std::string("Visual C++"))
        file->kind = kinds::vcProject;
    else if (root->firstChildElement("CSHARP"))
        file->kind = kinds::csharpProject;
    else if (root->firstChildElement("VisualBasic"))
        file->kind = kinds::vbProject;
    else
        file->kind = kinds::miscProject;
    // Only Visual C++ projects have their required attributes checked; the others are returned as
    // loaded.
    if (!file->isVisualCpp())
        return file;

    if (xml::NodePtr configurations = root->firstChildElement("Configurations")) {
        const xml::NodeList list = configurations->childElements("Configuration");
        require(path, list, "Name");
        for (const xml::NodePtr& configuration : list)
            require(path, configuration->childElements("Tool"), "Name");
    }
    if (xml::NodePtr files = root->firstChildElement("Files"))
        checkFiles(path, files);
    return file;
}

std::string ProjectFile::folder() const {
    const size_t slash = path.rfind('/');
    // The trailing slash is kept so that diskPath can append a relative path directly; a path with
    // no slash gives "./".
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

xml::NodePtr ProjectFile::filesElement(bool create) {
    const xml::NodePtr root = document.documentElement();
    xml::NodePtr files = root->firstChildElement("Files");
    if (!files && create) {
        // The IDE keeps Files after Configurations and References, before Globals.
        files = xml::Node::createElement("Files");
        root->insertBefore(files, root->firstChildElement("Globals"));
        // The document changed, so it must be saved.
        dirty = true;
    }
    return files;
}

bool ProjectFile::contains(const xml::NodePtr& node) const {
    xml::NodePtr n = node;
    // Climbs to the Document node; true only when that is this file's document, so a node of
    // another document gives false.
    while (n && n->type() != xml::NodeType::Document)
        n = n->parentNode();
    return n == document.node();
}

void ProjectFile::save() {
    try {
        document.save(path);
    } catch (const xml::Error& e) {
        fail(com::E_FAIL, std::string("The project file cannot be saved: ") + e.what());
    }
    // Reached only when the save succeeded, as fail throws; a failed save leaves dirty set.
    dirty = false;
}

std::string normalise(const std::string& path) {
    const bool absolute = !path.empty() && path[0] == '/';
    std::vector<std::string> parts;
    size_t start = 0;
    // Using <= handles the part after the last slash; empty parts from doubled or trailing slashes
    // are skipped.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        // ".." drops the part before it; with none, a relative path keeps it and an absolute one
        // drops it: "a/../../b" gives "../b", "/../b" gives "/b".
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(part);
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i ? "/" : "") + parts[i];
    // A relative path that cancels out gives ".": "a/.." becomes "."; an absolute one gives at
    // least "/".
    return out.empty() ? "." : out;
}

std::string diskPath(const std::string& projectFolder, const std::string& relative) {
    std::string p = relative;
    // Project files use backslashes: "..\src\a.cpp" in folder "/p/ide/" becomes "/p/src/a.cpp".
    std::replace(p.begin(), p.end(), '\\', '/');
    if (!p.empty() && p[0] == '/')
        return normalise(p);
    return normalise(projectFolder + p);
}

std::string relativePath(const std::string& projectFolder, const std::string& disk) {
    const std::string from = normalise(projectFolder);
    const std::string to = normalise(disk);
    // Split both and drop the common leading folders.
    auto split = [](const std::string& s) {
        std::vector<std::string> parts;
        // normalise never returns an empty string, so s[0] exists.
        size_t start = s[0] == '/' ? 1 : 0;
        while (start < s.size()) {
            size_t end = s.find('/', start);
            if (end == std::string::npos)
                end = s.size();
            parts.push_back(s.substr(start, end - start));
            start = end + 1;
        }
        return parts;
    };
    const std::vector<std::string> a = split(from), b = split(to);
    size_t common = 0;
    // The last part of disk (its file name) never counts as common. "/p/ide" to "/p/ide/src/a.cpp"
    // gives common 2 and ".\src\a.cpp"; to "/p/src/a.cpp" gives common 1 and "..\src\a.cpp".
    while (common < a.size() && common + 1 < b.size() && a[common] == b[common])
        ++common;
    std::string out = common == a.size() ? ".\\" : "";
    for (size_t i = common; i < a.size(); ++i)
        out += "..\\";
    for (size_t i = common; i < b.size(); ++i)
        out += (i > common ? "\\" : "") + b[i];
    return out;
}

bool readBool(const std::string& text, bool fallback) {
    const std::string t = upper(text);
    // Compared without regard to case; any other text, "yes" included, gives the fallback.
    if (t == "TRUE" || t == "1" || t == "-1")
        return true;
    if (t == "FALSE" || t == "0")
        return false;
    return fallback;
}

int readInt(const std::string& text, int fallback) {
    if (text.empty())
        return fallback;
    // A lone "-" gives the fallback; a "+" or a space fails the digit test below.
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size())
        return fallback;
    long value = 0;
    for (; i < text.size(); ++i) {
        // Checking before the multiplication keeps every accepted value within int: "1000000000"
        // is read, while "1234567890" exceeds the bound after nine digits and gives the fallback.
        if (!std::isdigit(static_cast<unsigned char>(text[i])) || value > 100000000)
            return fallback;
        value = value * 10 + (text[i] - '0');
    }
    return static_cast<int>(text[0] == '-' ? -value : value);
}

} // namespace ide::detail
