// Attribute texts of the settings files. Reading follows the conversion rules of OLE
// Automation that files written by earlier versions rely on: a boolean is a number (zero is
// false, anything else true) or the word true or false in any letter case; a 16-bit integer is
// a number that rounds (half to even) into -32768..32767. Blanks around the text are ignored.
// Numbers never follow the process locale.
#pragma once
#include <string>

[[nodiscard]] bool parseSettingsBool(const std::string& text, bool& value);
[[nodiscard]] bool parseSettingsShort(const std::string& text, short& value);

// What the files are written with: "-1" for true and "0" for false, as the conversion of a
// boolean variant gives them; a 16-bit integer in decimal.
std::string formatSettingsBool(bool value);
std::string formatSettingsShort(short value);
