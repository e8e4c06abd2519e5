// Shared reading and safety steps of the settings files.
#include "SettingsFileSupport.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "ui/msgbox.h"

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string attributeOf(const xml::NodePtr& element, const char* name) {
    return "attribute " + std::string(name) + " of " + elementPath(element);
}

} // namespace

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
    const std::string text = "The settings file\n" + path + "\ncould not be read completely: " + problem +
                             ".\nWhat was read is used. The original file will be kept as\n" + path +
                             ".bak\nwhen the settings are saved.";
    ui::MessageBoxA(owner, text.c_str(), "NUVIX Add-In", ui::MB_OK | ui::MB_ICONWARNING);
}

void replaceSettingsFile(const std::string& path, const xml::Document& doc, bool& keepOriginalFirst) {
    // Only a plain file is made writable: a read-only file that a link points to is someone
    // else's to open up, and the save refuses it with a message.
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))
        ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR);
    if (keepOriginalFirst && fileHasContent(path)) {
        std::error_code error;
        std::filesystem::copy_file(path, path + ".bak", std::filesystem::copy_options::overwrite_existing, error);
        if (error) throw std::runtime_error("Cannot keep a copy of " + path + ": " + error.message());
    }
    doc.save(path);
    keepOriginalFirst = false;
}
