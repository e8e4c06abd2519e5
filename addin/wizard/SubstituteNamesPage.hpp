// The page "Substitute Names": the project's name substitutions and its two prefix flags.
// A child page of the wizard, created hidden over its page host and bound by the wizard.
#pragma once
#include "SettingsRecords.hpp"
#include "ui/wnd.h"

class CSubstituteNamesPage : public ui::Dialog {
public:
    CSubstituteNamesPage();
    void SetData(NameSubstitutionMap* substitutions, bool* fieldPrefix, bool* methodPrefix);

private:
    NameSubstitutionMap* substitutions = nullptr;
    bool* fieldPrefixFlag = nullptr;
    bool* methodPrefixFlag = nullptr;
};
