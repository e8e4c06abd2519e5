// The page "Class Member Filters": the project's global member filter and the per-class choice
// of members, on two tabs. Bound before its window exists.
// A child page of the wizard, created hidden over its page host and bound by the wizard.
#pragma once
#include "SettingsRecords.hpp"
#include "ui/wnd.h"

class CMemberFiltersPage : public ui::Dialog {
public:
    CMemberFiltersPage();
    void SetData(GlobalFilterFlags* globalFilter, SelectedClassMap* selectedClasses);

private:
    GlobalFilterFlags* globalFilter = nullptr;
    SelectedClassMap* selectedClasses = nullptr;
};
