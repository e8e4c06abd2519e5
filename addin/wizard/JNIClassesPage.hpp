// The page "JNI Classes": the selected classes in the left pane and, for the chosen one, the
// members that generation collects for it in the right pane (constants, fields, constructors
// and methods, each with an icon for its access and for being static), collected the way the
// generation run collects them: under the global member filter when the class uses it, and
// without the members the user excluded. Nothing on the page changes the project's settings.
#pragma once
#include "ClassList.hpp"
#include "ClassPage.hpp"
#include "SettingsRecords.hpp"
#include "ui/wnd.h"

class CJNIClassesPage : public CClassPage {
public:
    CJNIClassesPage();
    ~CJNIClassesPage() override;

    // Binds the page to the project's classes and filter; refills the class list when the
    // page's window exists.
    void SetData(SelectedClassMap* selectedClasses, GlobalFilterFlags* globalFilter);

    CClassList* classList() const { return panes.classList(); }
    CClassList* memberList() const;

protected:
    bool onInitDialog() override;

private:
    void FillClassList();
    ui::LRESULT OnClassChanged(ui::WPARAM row, ui::LPARAM list);
    void OnSize();

    ui::Static classesLabel;
    ui::Static description;
    CPaneFrame panes;
    SelectedClassMap* selectedClasses = nullptr;
    GlobalFilterFlags* globalFilter = nullptr;   // the project's filter, which the member list is read under
};
