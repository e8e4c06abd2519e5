// What the pages "Implement Native Methods" and "Implement Interfaces" share: a list of some of
// the selected classes with a check box per row that shows one flag of the class's settings.
// The flag follows the box whatever toggles it (a click on the box, the keyboard), so the box
// never shows a choice that is not kept; a click on a row's text changes nothing.
#pragma once
#include <string>

#include "ClassPage.hpp"
#include "SettingsRecords.hpp"
#include "ui/wnd.h"

class CClassCheckPage : public CClassPage {
public:
    void SetData(SelectedClassMap* selectedClasses);
    ui::ListView& List() { return list; }

protected:
    CClassCheckPage(int templateId, int listId, const char* column);
    bool onInitDialog() override;

    // Whether the class is listed, and the flag its box shows.
    virtual bool Listed(const ClassSettings& settings) const = 0;
    virtual bool Flag(const ClassSettings& settings) const = 0;
    // The user turned the class's box to checked.
    virtual void Toggle(const std::string& name, ClassSettings& settings, bool checked) = 0;

    SelectedClassMap* selectedClasses = nullptr;

private:
    void Refill();
    ui::LRESULT OnItemChanged(ui::NMHDR* header);
    void OnSize();

    ui::ListView list;
    ui::Static description;
    int listId;
    const char* column;
    bool filling = false;   // the page itself sets the boxes
};
