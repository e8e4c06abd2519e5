// The page "Class Member Filters": a tab control with the project's global member filter
// ("Global") and the per-class choice of members ("Local"). The tab control creates, owns,
// places and switches the two sub-pages.
#pragma once
#include <memory>

#include "GlobalFilterPage.hpp"
#include "LocalFilterPage.hpp"
#include "ClassPage.hpp"
#include "SettingsRecords.hpp"
#include "ui/wnd.h"

class CFilterTabCtrl : public ui::TabControl {
public:
    CFilterTabCtrl();
    ~CFilterTabCtrl() override;

    // Creates both sub-pages as children of the tab control's parent and binds them.
    void CreatePages(GlobalFilterFlags* globalFilter, SelectedClassMap* selectedClasses);
    // Shows the page of the chosen tab over the tab control's display area and tells it so.
    void ShowSelected();

    CLocalFilterPage& localPage() const { return *local; }

private:
    ui::Dialog* page(int index) const;

    std::unique_ptr<CGlobalFilterPage> global;
    std::unique_ptr<CLocalFilterPage> local;
    static constexpr int pageCount = 2;
};

class CMemberFiltersPage : public CClassPage {
public:
    CMemberFiltersPage();
    ~CMemberFiltersPage() override;

    // Binds the page before its window exists; its initialisation hands both to the sub-pages.
    void SetData(GlobalFilterFlags* globalFilter, SelectedClassMap* selectedClasses);

    CFilterTabCtrl& Tabs() { return tabs; }

protected:
    bool onInitDialog() override;

private:
    void OnSize();

    ui::Static description;
    CFilterTabCtrl tabs;
    GlobalFilterFlags* globalFilter = nullptr;
    SelectedClassMap* selectedClasses = nullptr;
};
