// Reading and writing the global settings file.
#include "GlobalSettingsFile.hpp"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include "JdkLayout.hpp"
#include "SettingsFileSupport.hpp"
#include "ui/msgbox.h"
#include "win32/system.h"

namespace {

const char* const archiveEndings[] = {".zip", ".jar", ".jmod"};

bool isArchiveName(const std::string& name) {
    for (const char* ending : archiveEndings) {
        const size_t n = std::char_traits<char>::length(ending);
        if (name.size() > n && strcasecmp(name.c_str() + name.size() - n, ending) == 0) return true;
    }
    return false;
}

std::string joinPath(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

void setDefinitionAttributes(const xml::NodePtr& element, const JvmDefinition& jvm) {
    element->setAttribute("Name", jvm.name);
    element->setAttribute("JREPath", jvm.jreHome);
    element->setAttribute("JDKPath", jvm.jdkHome);
}

JvmDefinition readDefinition(const xml::NodePtr& element) {
    JvmDefinition jvm;
    jvm.name = requiredText(element, "Name");
    jvm.jreHome = requiredText(element, "JREPath");
    jvm.jdkHome = requiredText(element, "JDKPath");
    return jvm;
}

// Non-empty texts of the children of an element, one path each. A path holding "]]>" is written
// as two CDATA sections, the first ending in "]]" and the second beginning with ">": joined again.
template <class Insert>
void readPaths(const xml::NodePtr& element, Insert insert) {
    std::string pending;
    for (const xml::NodePtr& child : element->childNodes()) {
        const std::string text = child->type() == xml::NodeType::Element ? child->text() : child->nodeValue();
        const bool continues = child->type() == xml::NodeType::CData && !pending.empty() && !text.empty() &&
                               text.front() == '>' && pending.size() >= 2 && pending.compare(pending.size() - 2, 2, "]]") == 0;
        if (continues) {
            pending += text;
            continue;
        }
        if (!pending.empty()) insert(pending);
        pending = text;
    }
    if (!pending.empty()) insert(pending);
}

// The whole file, or SettingsReadStop: nothing of a file that lacks a required part is used.
GlobalSettings readDocument(const xml::Document& doc) {
    const xml::NodePtr root = doc.documentElement();
    if (!root) throw SettingsReadStop("there is no document element");
    const xml::NodePtr current = root->firstElementByTagName("CurrentJVM");
    if (!current) throw SettingsReadStop("there is no CurrentJVM element");
    GlobalSettings read;
    read.currentJvm = readDefinition(current);
    readPaths(current, [&](const std::string& p) { read.currentJvm.jreLibraries.insert(p); });

    const xml::NodePtr extra = root->firstElementByTagName("ExtraJVMs");
    if (!extra) throw SettingsReadStop("there is no ExtraJVMs element");
    for (const xml::NodePtr& element : extra->getElementsByTagName("ExtraJVM")) read.extraJvms.insert(readDefinition(element));

    if (const xml::NodePtr added = root->firstElementByTagName("AddedPaths"))
        readPaths(added, [&](const std::string& p) {
            read.addedPaths.insert(p);
            read.currentJvm.addedPaths.insert(p);
        });
    return read;
}

xml::Document buildDocument(const GlobalSettings& settings) {
    xml::Document doc;
    const xml::NodePtr root = xml::Node::createElement("Project");
    doc.setDocumentElement(root);
    const xml::NodePtr current = root->appendChild(xml::Node::createElement("CurrentJVM"));
    setDefinitionAttributes(current, settings.currentJvm);
    for (const std::string& path : settings.currentJvm.jreLibraries) current->appendChild(xml::Node::createCDataSection(path));
    const xml::NodePtr extra = root->appendChild(xml::Node::createElement("ExtraJVMs"));
    for (const JvmDefinition& jvm : settings.extraJvms)
        setDefinitionAttributes(extra->appendChild(xml::Node::createElement("ExtraJVM")), jvm);
    const xml::NodePtr added = root->appendChild(xml::Node::createElement("AddedPaths"));
    for (const std::string& path : settings.addedPaths) added->appendChild(xml::Node::createCDataSection(path));
    return doc;
}

} // namespace

std::string installationFolder() {
    char probe[1];
    // The variable's size when it is set; an unset one must not leave "%ZARIVIR71UDU%" as a
    // folder name relative to wherever the IDE happens to run.
    if (win32::GetEnvironmentVariableA("ZARIVIR71UDU", probe, sizeof probe) == 0) return std::string();
    return win32::expandEnvironmentStrings("%ZARIVIR71UDU%");
}

std::set<std::string> jreLibraryArchives(const std::string& jreHome) {
    std::set<std::string> archives;
    if (jreHome.empty()) return archives;
    for (const std::string& folder : nuvix::jdk::libraryFolders(jreHome)) {
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) continue;
        while (const struct dirent* entry = ::readdir(dir))
            if (isArchiveName(entry->d_name)) archives.insert(joinPath(folder, entry->d_name));
        ::closedir(dir);
    }
    // A JDK without jmods: its runtime image is the library that holds the platform classes, and
    // the archive the class path leaves off beside it is no library of the JVM either.
    const std::string image = nuvix::jdk::platformImage(jreHome);
    if (!image.empty()) archives.insert(image);
    archives.erase(nuvix::jdk::archiveLeftOffBeside(jreHome));
    return archives;
}

GlobalSettingsFile::GlobalSettingsFile(const std::string& folder)
    : folder_(folder), path_(folder.empty() ? std::string() : joinPath(folder, "virizarudari.xml")) {}

bool GlobalSettingsFile::load(GlobalSettings& settings, win32::HWND owner) {
    problem_.clear();
    settings = GlobalSettings();
    if (path_.empty()) {
        problem_ = "the installation folder is not known (ZARIVIR71UDU is not set)";
        return false;
    }
    xml::Document doc;
    switch (openSettingsFile(owner, path_, doc, problem_)) {
    case SettingsOpening::NoFile:
        problem_ = "there is no file " + path_;
        return false;
    case SettingsOpening::Refused:
        return false;
    case SettingsOpening::Unparsed:
        break;
    case SettingsOpening::Parsed:
        try {
            settings = readDocument(doc);
            return true;
        } catch (const std::exception& e) {
            problem_ = e.what();
        }
        break;
    }
    // Nothing of a file that cannot be read whole is used.
    keepOriginal_ = true;
    reportUnreadSettings(owner, path_, problem_, false);
    return false;
}

bool GlobalSettingsFile::save(GlobalSettings& settings, win32::HWND owner) {
    settings.currentJvm.jreLibraries = jreLibraryArchives(settings.currentJvm.jreHome);
    try {
        if (path_.empty()) throw std::runtime_error("the installation folder is not known");
        replaceSettingsFile(owner, path_, buildDocument(settings), keepOriginal_);
        return true;
    } catch (const std::exception& e) {
        // An installation folder that is unknown or missing is the environment the IDE started
        // with: a restart picks up the installation's. Anything else is the file's own trouble
        // (a FIFO or a folder at its name, a read-only folder), said as the project's settings say it.
        struct stat st;
        if (folder_.empty() || ::stat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            ui::MessageBoxA(owner,
                            "There is a problem with initialization of environment variables.\n"
                            "Restart Microsoft Visual Studio IDE.",
                            "NUVIX Add-In", ui::MB_OK | ui::MB_ICONINFORMATION);
        else
            ui::MessageBoxA(owner, e.what(), "NUVIX Add-In Error", ui::MB_OK | ui::MB_ICONSTOP);
        return false;
    }
}
