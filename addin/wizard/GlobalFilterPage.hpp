// The "Global" tab of the member filter page: the project-wide member filter. Every click sets
// the project's flag and the matching option of the proxy generator, which collects members
// under those options for the wizard's member lists and for generation alike.
#pragma once
#include "ClassPage.hpp"
#include "SettingsRecords.hpp"
#include "ui/wnd.h"

class CGlobalFilterPage : public CClassPage {
public:
    CGlobalFilterPage();

    // Binds the page to the project's flags and shows them.
    void SetData(ui::Wnd* owner, GlobalFilterFlags* globalFilter);

protected:
    bool onInitDialog() override;

private:
    // The controls' states into the values, and back.
    void ReadControls();
    void WriteControls();
    // The values from the project's flags.
    void ValuesFromFlags();
    void OnClicked(int id);
    void OnShow();

    ui::Button methodsProtected, fieldsProtected, methodsPrivate, fieldsPrivate;
    ui::Button methodsRegular, fieldsRegular, methodsAll, fieldsAll;
    int fieldsUse = 0;    // 0 "All", 1 "Except inherited"
    int methodsUse = 0;
    int fieldsRegularValue = 0, fieldsPrivateValue = 0, fieldsProtectedValue = 0;
    int methodsRegularValue = 0, methodsPrivateValue = 0, methodsProtectedValue = 0;
    GlobalFilterFlags* globalFilter = nullptr;
    ui::Wnd* owner = nullptr;
};
