// Shared reading and safety steps of the settings files.
#include "SettingsFileSupport.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "files/atomic_write.h"
#include "files/descriptors.h"
#include "files/file_kind.h"
#include "ui/msgbox.h"

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string attributeOf(const xml::NodePtr& element, const char* name) {
    return "attribute " + std::string(name) + " of " + elementPath(element);
}

// The bytes of the file at path itself: a link there is not followed (the caller has seen a
// plain file, and a link put in its place meanwhile is not read through).
std::string readPlainFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error(path + ": " + nuvix::files::systemReason(errno));
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            throw std::runtime_error(path + ": " + nuvix::files::systemReason(code));
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// Replaces the name with a new file: a link there is replaced, never written through, so a
// name inside the project or installation folder never changes a file elsewhere.
void writeInPlaceOfLink(const std::string& path, const std::string& bytes) {
    nuvix::files::Replacement replacement(path, nuvix::files::Replacement::Sync::PerFile,
                                          nuvix::files::Replacement::Links::Replace);
    nuvix::files::WriteError error;
    if (!replacement.create(error) || !replacement.write(bytes, error) || !replacement.commit(error))
        throw std::runtime_error("cannot write " + error.text());
    // What earlier writers of this file that were killed left beside it, looked for once.
    nuvix::files::removeLeftoversOfOnce(replacement.resolvedTarget());
}

} // namespace

std::string linkedFile(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::string();
    // Named without the "..", "." and further links that a link's text may hold, also when the
    // file it names does not exist.
    const std::string target = nuvix::files::resolveLinks(path);
    std::error_code error;
    const std::filesystem::path named = std::filesystem::weakly_canonical(target, error);
    return error ? target : named.string();
}

std::string elementPath(const xml::NodePtr& element) {
    std::string path;
    for (xml::NodePtr node = element; node && node->isElement(); node = node->parentNode()) {
        std::string step = node->nodeName();
        if (const xml::NodePtr parent = node->parentNode()) {
            const xml::NodeList same = parent->childElements(node->nodeName());
            if (same.size() > 1)
                for (size_t i = 0; i < same.size(); ++i)
                    if (same[i] == node) step += "[" + std::to_string(i + 1) + "]";
        }
        path = path.empty() ? step : step + "/" + path;
    }
    return path;
}

std::string requiredText(const xml::NodePtr& element, const char* name) {
    const auto value = element->getAttribute(name);
    if (!value) throw SettingsReadStop(attributeOf(element, name) + " is missing");
    return *value;
}

bool requiredBool(const xml::NodePtr& element, const char* name) {
    const std::string text = requiredText(element, name);
    const std::optional<bool> value = xml::toBoolean(text);
    if (!value) throw SettingsReadStop(attributeOf(element, name) + " is not a boolean: " + quoted(text));
    return *value;
}

short requiredShort(const xml::NodePtr& element, const char* name) {
    const std::string text = requiredText(element, name);
    const std::optional<std::int16_t> value = xml::toShort(text);
    if (!value) throw SettingsReadStop(attributeOf(element, name) + " is not a 16-bit number: " + quoted(text));
    return *value;
}

bool optionalBool(const xml::NodePtr& element, const char* name) {
    return element->hasAttribute(name) && requiredBool(element, name);
}

namespace {

// What lies at a settings file's name, seen through a link there: nothing (or an empty file), a
// regular file with bytes, or why nothing can be read there at all ("does not exist" for a link
// to nothing, "is not a regular file (a FIFO)").
struct NameLook {
    bool hasBytes = false;
    std::string linked;   // where a link at the name leads; empty for no link
    std::string refusal;  // empty when the name can be read, or holds nothing
};

NameLook lookAtName(const std::string& path) {
    NameLook look;
    look.linked = linkedFile(path);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        const int code = errno;
        // Nothing there is no settings; a link that leads nowhere is said, as it may have been
        // meant to lead to the settings.
        if (!look.linked.empty())
            look.refusal = code == ENOENT || code == ENOTDIR ? std::string("does not exist")
                                                             : "cannot be followed: " + nuvix::files::systemReason(code);
        else if (code != ENOENT && code != ENOTDIR)
            look.refusal = "cannot be looked at: " + nuvix::files::systemReason(code);
        return look;
    }
    if (!S_ISREG(st.st_mode)) {
        look.refusal = "is " + nuvix::files::notRegularFile(st.st_mode);
        return look;
    }
    look.hasBytes = st.st_size > 0;
    return look;
}

void reportRefusedSettings(win32::HWND owner, const std::string& path, const NameLook& look) {
    const bool plain = look.linked.empty();
    const std::string whatIsThere =
        plain ? "\n" + look.refusal : "\nis a link to\n" + look.linked + "\nwhich " + look.refusal;
    // A plain FIFO or folder is not replaced by the save (it is no file of ours to replace); a
    // link is.
    const std::string next = plain ? "Saving the settings will fail while it is there."
                                   : "The settings will be saved in a new file in place of the link.";
    const std::string text = "The settings file\n" + path + whatIsThere +
                             ": nothing was read from it, and the default settings are used.\n" + next;
    ui::MessageBoxA(owner, text.c_str(), "NUVIX Add-In", ui::MB_OK | ui::MB_ICONWARNING);
}

// Whether a link's file is there, looked at before the link is replaced.
bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The box that tells of a link replaced by a save: at the settings file's name or at its copy's.
void reportReplacedLink(win32::HWND owner, const std::string& what, const std::string& path, const std::string& linked,
                        bool ledSomewhere, const std::string& saved) {
    const std::string text = what + "\n" + path + "\nwas a link to\n" + linked +
                             (ledSomewhere ? "\n" + saved + " in a new file in place of the link; the file it linked to "
                                                             "was left as it was."
                                           : "\nwhich does not exist. " + saved +
                                                 " in a new file in place of the link; nothing was made where it led.");
    ui::MessageBoxA(owner, text.c_str(), "NUVIX Add-In", ui::MB_OK | ui::MB_ICONINFORMATION);
}

} // namespace

SettingsOpening openSettingsFile(win32::HWND owner, const std::string& path, xml::Document& doc, std::string& problem) {
    problem.clear();
    const NameLook look = lookAtName(path);
    if (!look.refusal.empty()) {
        problem = path + (look.linked.empty() ? " " : " is a link to " + look.linked + ", which ") + look.refusal;
        reportRefusedSettings(owner, path, look);
        return SettingsOpening::Refused;
    }
    if (!look.hasBytes) return SettingsOpening::NoFile;
    if (!doc.load(path) || !doc.parsed() || !doc.node()->hasChildNodes()) {
        problem = doc.parseError().describe();
        return SettingsOpening::Unparsed;
    }
    return SettingsOpening::Parsed;
}

void reportUnreadSettings(win32::HWND owner, const std::string& path, const std::string& problem, bool partUsed) {
    const std::string linked = linkedFile(path);
    const std::string kept = linked.empty()
                                 ? "The original file will be kept as\n" + path + ".bak\nwhen the settings are saved."
                                 : "It is a link to\n" + linked +
                                       "\nwhich is left as it is: the settings will be saved in a new file in place of "
                                       "the link.";
    const std::string used = partUsed ? "What was read is used. "
                                      : "Nothing of it is used: the settings start from their defaults. ";
    const std::string text = "The settings file\n" + path + "\ncould not be read" + (partUsed ? " completely" : "") +
                             ": " + problem + ".\n" + used + kept;
    ui::MessageBoxA(owner, text.c_str(), "NUVIX Add-In", ui::MB_OK | ui::MB_ICONWARNING);
}

void replaceSettingsFile(win32::HWND owner, const std::string& path, const xml::Document& doc, bool& keepOriginalFirst) {
    // A link at the settings file's name may lead anywhere (a project folder from a shared drive
    // or an archive holds what others put there): the file it leads to is neither copied nor
    // written, and the settings take the link's place, which the user is told.
    const std::string linked = linkedFile(path);
    struct stat st;
    const bool plain = linked.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    // Only a plain file is made writable: a read-only file that a link points to is someone else's.
    if (plain && !(st.st_mode & S_IWUSR)) ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR);
    if (keepOriginalFirst && plain && st.st_size > 0) {
        const std::string bak = path + ".bak";
        const std::string bakLinked = linkedFile(bak);
        const bool bakLedSomewhere = !bakLinked.empty() && exists(bakLinked);
        try {
            writeInPlaceOfLink(bak, readPlainFile(path));
        } catch (const std::exception& e) {
            throw std::runtime_error("Cannot keep a copy of " + path + ": " + e.what());
        }
        if (!bakLinked.empty())
            reportReplacedLink(owner, "The copy of the settings file", bak, bakLinked, bakLedSomewhere,
                               "The original settings were kept");
    }
    const bool ledSomewhere = !linked.empty() && exists(linked);
    writeInPlaceOfLink(path, doc.xml());
    keepOriginalFirst = false;
    if (!linked.empty()) reportReplacedLink(owner, "The settings file", path, linked, ledSomewhere, "The settings were saved");
}
