// What the two settings files share: looking at what lies at a file's name before it is opened,
// reading required attributes with a report of what is missing and where, telling the user about
// a file that could not be read fully, and keeping such a file's original before it is replaced.
#pragma once
#include <stdexcept>
#include <string>

#include "win32/types.h"
#include "xml/dom.h"

// Ends the reading of a settings file; what() says what was wrong and where.
class SettingsReadStop : public std::runtime_error {
public:
    explicit SettingsReadStop(const std::string& what) : std::runtime_error(what) {}
};

// Where an element is: its path from the document element, with the position among siblings
// of the same name where there are several ("NUVIX/CLASSES/CLASS[2]/FILTER").
std::string elementPath(const xml::NodePtr& element);

// Attribute readers that stop the reading when the attribute is missing or malformed.
std::string requiredText(const xml::NodePtr& element, const char* name);
bool requiredBool(const xml::NodePtr& element, const char* name);
short requiredShort(const xml::NodePtr& element, const char* name);
// False when absent; a malformed value still stops the reading.
bool optionalBool(const xml::NodePtr& element, const char* name);

// Attribute texts as the files are written: "-1" for true and "0" for false, as the conversion
// of a boolean variant gives them; a 16-bit number in decimal. Reading takes any text the
// conversion rules accept (xml::toBoolean, xml::toShort).
inline std::string boolText(bool value) { return value ? "-1" : "0"; }
inline std::string shortText(short value) { return std::to_string(value); }

// The first step of reading a settings file: what lies at its name is looked at without
// opening it, and the document is loaded only from a regular file with bytes.
enum class SettingsOpening {
    NoFile,    // nothing there, or an empty file: no settings, silently
    Refused,   // a link to nothing, or no regular file (a FIFO, a folder, a device), also behind
               // a link: nothing is read, and the user has been told in a box
    Unparsed,  // a file that could not be loaded as XML: doc is empty, problem says why
    Parsed,
};
// problem: why nothing was read (Refused, Unparsed); empty otherwise.
SettingsOpening openSettingsFile(win32::HWND owner, const std::string& path, xml::Document& doc, std::string& problem);

// The file that a settings file's name is a symbolic link to (its real path where it exists);
// empty when the name is no link.
std::string linkedFile(const std::string& path);

// Tells the user once that a settings file could not be read fully (partUsed: the reading
// stopped part way and what came before is used) or not at all (nothing of it is used), and
// what the next save does with its original (a copy beside it, or, for a link, nothing: the
// file linked to stays).
void reportUnreadSettings(win32::HWND owner, const std::string& path, const std::string& problem, bool partUsed);

// Writes doc as a new file at path, never through a link: a read-only plain file is made
// writable first (its other permissions stay), and when keepOriginalFirst is set the plain file
// there is copied to path + ".bak" (a new file there too, in place of whatever link the name
// held) before it is replaced, after which the flag is cleared. A link at either name is
// replaced by the new file, the file it linked to is left as it was, and the user is told so,
// with where the link led, in a box owned by owner. Throws std::exception with the reason; the
// file is then left as it was.
void replaceSettingsFile(win32::HWND owner, const std::string& path, const xml::Document& doc, bool& keepOriginalFirst);
