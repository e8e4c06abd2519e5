// The "Local" tab of the member filter page: the selected classes on the left and, for the
// chosen class, a tree with a check box per member on the right. The root "Use Global Filter"
// switches the class between the project's member filter and none; below it the groups
// "Constants", "Fields", "Constructors" and "Methods" hold one item per member, checked when
// the member is wrapped. Every change is written at once into the class's settings. A combo
// box jumps to a member by name.
#pragma once
#include <map>
#include <string>

#include "ClassList.hpp"
#include "ClassPage.hpp"
#include "MemberView.hpp"
#include "SettingsRecords.hpp"
#include "ui/wnd.h"

class CLocalFilterPage : public CClassPage {
public:
    CLocalFilterPage();
    ~CLocalFilterPage() override;

    void SetData(ui::Wnd* owner, GlobalFilterFlags* globalFilter, SelectedClassMap* selectedClasses);

    CClassList* classList() const { return panes.classList(); }
    CMemberView* memberTree() const;

protected:
    bool onInitDialog() override;

private:
    // Empties the tree and the member combo and lists the classes again.
    ui::LRESULT Refill();
    ui::LRESULT OnClassChanged();
    ui::LRESULT OnCheckToggled(ui::HTREEITEM item, bool checked);
    void OnMemberChosen();
    void OnSize();

    // The tree of the current class (unchecked items; the checks come from SyncChecks).
    void BuildTree();
    // Brings the checks below start (null: the root) and, unless fromSettings, the class's
    // exclusions in line; answers false when a member below start is excluded.
    bool SyncChecks(ui::HTREEITEM start, bool checked, bool fromSettings);
    ui::HTREEITEM FindItem(const std::string& text, ui::HTREEITEM start) const;
    void UncheckAncestors(ui::HTREEITEM item) const;
    void AddComboName(const std::string& name, ui::HTREEITEM item);
    // The settings of the current class; null when it is no longer selected.
    ClassSettings* CurrentSettings() const;
    // The member key of an item's text; empty for the root and the groups.
    std::string KeyOf(ui::HTREEITEM item) const;
    bool InTree(ui::HTREEITEM item) const;

    ui::Static memberLabel;
    ui::ComboBox memberCombo;
    ui::Static classesLabel;
    int memberIndex = -1;
    CPaneFrame panes;
    SelectedClassMap* selectedClasses = nullptr;
    GlobalFilterFlags* globalFilter = nullptr;   // the project's filter, which the member tree is read under
    ui::HTREEITEM rootItem = nullptr;
    ui::HTREEITEM constantsItem = nullptr;
    ui::HTREEITEM fieldsItem = nullptr;
    ui::HTREEITEM constructorsItem = nullptr;
    ui::HTREEITEM methodsItem = nullptr;
    std::map<std::string, std::string> memberKeys;   // display text of a member item -> its key
    ui::Wnd* owner = nullptr;
    std::string currentClass;
};
