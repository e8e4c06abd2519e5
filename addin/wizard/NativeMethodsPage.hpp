// The page "Implement Native Methods": the selected classes with native methods whose natives
// are implemented in C++.
// A child page of the wizard, created hidden over its page host and bound by the wizard.
#pragma once
#include "SettingsRecords.hpp"
#include "ui/wnd.h"

class CNativeMethodsPage : public ui::Dialog {
public:
    CNativeMethodsPage();
    void SetData(SelectedClassMap* selectedClasses);

private:
    SelectedClassMap* selectedClasses = nullptr;
};
