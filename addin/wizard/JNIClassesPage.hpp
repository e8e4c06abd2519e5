// The page "JNI Classes": the selected classes and, for the chosen one, the members that
// generation collects for it.
// A child page of the wizard, created hidden over its page host and bound by the wizard.
#pragma once
#include "SettingsRecords.hpp"
#include "ui/wnd.h"

class CJNIClassesPage : public ui::Dialog {
public:
    CJNIClassesPage();
    void SetData(SelectedClassMap* selectedClasses, GlobalFilterFlags* globalFilter);

private:
    SelectedClassMap* selectedClasses = nullptr;
    GlobalFilterFlags* globalFilter = nullptr;
};
