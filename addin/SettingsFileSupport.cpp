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

bool fileHasContent(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

void reportUnreadSettings(win32::HWND owner, const std::string& path, const std::string& problem) {
    const std::string linked = linkedFile(path);
    const std::string kept = linked.empty()
                                 ? "The original file will be kept as\n" + path + ".bak\nwhen the settings are saved."
                                 : "It is a link to\n" + linked +
                                       "\nwhich is left as it is: the settings will be saved in a new file in place of "
                                       "the link.";
    const std::string text = "The settings file\n" + path + "\ncould not be read completely: " + problem +
                             ".\nWhat was read is used. " + kept;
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
        try {
            writeInPlaceOfLink(path + ".bak", readPlainFile(path));
        } catch (const std::exception& e) {
            throw std::runtime_error("Cannot keep a copy of " + path + ": " + e.what());
        }
    }
    writeInPlaceOfLink(path, doc.xml());
    keepOriginalFirst = false;
    if (!linked.empty()) {
        const std::string text = "The settings file\n" + path + "\nwas a link to\n" + linked +
                                 "\nThe settings were saved in a new file in place of the link; the file it linked to "
                                 "was left as it was.";
        ui::MessageBoxA(owner, text.c_str(), "NUVIX Add-In", ui::MB_OK | ui::MB_ICONINFORMATION);
    }
}
