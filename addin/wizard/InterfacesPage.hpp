// The page "Implement Interfaces": the selected interfaces that are implemented in C++.
// A child page of the wizard, created hidden over its page host and bound by the wizard.
#pragma once
#include "SettingsRecords.hpp"
#include "ui/wnd.h"

class CInterfacesPage : public ui::Dialog {
public:
    CInterfacesPage();
    void SetData(SelectedClassMap* selectedClasses);

private:
    SelectedClassMap* selectedClasses = nullptr;
};
