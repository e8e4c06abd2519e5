// The class pages' dialog templates, in dialog units of the 8-point "MS Sans Serif" font.
#include "ClassPageTemplates.hpp"

#include <mutex>

#include "ui/resources.h"

using namespace ui;

namespace classPages {
namespace {

constexpr DWORD shown = WS_VISIBLE;
// The placeholder of a pane frame: a white rectangle that nobody sees or reaches.
constexpr DWORD placeholder = SS_WHITERECT | WS_DISABLED;

// WS_CHILD and DS_CONTROL let the page sit inside the wizard's dialog as a control. DS_SETFONT
// makes the template's font apply. cx and cy are in dialog units.
DialogTemplate page(int id, int cx, int cy) {
    DialogTemplate d;
    d.id = id;
    d.style = WS_CHILD | DS_CONTROL | DS_SETFONT;
    d.cx = cx;
    d.cy = cy;
    return d;
}

void addJniClasses() {
    // The placeholder fills the page under the label: 47 + 197 = 244, which leaves a 7-unit margin
    // to the height of 251.
    DialogTemplate d = page(wizardResources::jniClassesPage, 297, 251);
    // The order of the controls gives their tab and z order.
    d.controls = {
        {descriptionId, "Static",
         "These classes will be wrapped with C++ JNI Proxies. Select any class in the left pane to see the list "
         "of class members to be wrapped.",
         shown | SS_LEFT, 7, 7, 283, 24},
        {classesLabelId, "Static", "Classes selected:", shown | SS_LEFT, 7, 35, 150, 10},
        {placeholderId, "Static", "", placeholder, 7, 47, 283, 197},
    };
    resources::addDialog(d);
}

void addSubstituteNames() {
    DialogTemplate d = page(wizardResources::substituteNamesPage, 350, 251);
    // The list runs from 24 to 188. The edit row sits at 195, the buttons at 214, and the prefix
    // boxes at 235, ending at 245 within 251.
    d.controls = {
        {descriptionId, "Static", "Substitute the names which are ambiguous in C++ Code.", shown | SS_LEFT, 7, 7, 336, 14},
        {substitutionListId, "SysListView32", "",
         shown | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER, 7, 24, 336,
         164},
        {oldNameLabelId, "Static", "Subsitute:", shown | SS_LEFT, 7, 197, 40, 10},
        {oldNameId, "Edit", "", shown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 48, 195, 122, 14},
        {newNameLabelId, "Static", "with:", shown | SS_LEFT, 175, 197, 22, 10},
        {newNameId, "Edit", "", shown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 198, 195, 145, 14},
        {addId, "Button", "Add", shown | WS_TABSTOP | BS_PUSHBUTTON, 7, 214, 50, 14},
        {updateId, "Button", "Update", shown | WS_TABSTOP | BS_PUSHBUTTON, 62, 214, 50, 14},
        {deleteId, "Button", "Delete", shown | WS_TABSTOP | BS_PUSHBUTTON, 117, 214, 50, 14},
        {substituteMessageId, "Static", "", shown | SS_LEFT, 172, 216, 171, 18},
        {fieldPrefixId, "Button", "Add Field Prefix", shown | WS_TABSTOP | BS_AUTOCHECKBOX, 7, 235, 90, 10},
        {methodPrefixId, "Button", "Add Method Prefix", shown | WS_TABSTOP | BS_AUTOCHECKBOX, 110, 235, 90, 10},
    };
    resources::addDialog(d);
}

void addLocalFilter() {
    // The placeholder runs from 16 to 186, and the member row starts just below it at 191.
    DialogTemplate d = page(wizardResources::localFilterPage, 263, 210);
    d.controls = {
        {classesLabelId, "Static", "Class members filtered:", shown | SS_LEFT, 4, 4, 150, 10},
        {placeholderId, "Static", "", placeholder, 4, 16, 255, 170},
        {memberComboLabelId, "Static", "Select member name:", shown | SS_LEFT | SS_CENTERIMAGE, 4, 192, 82, 12},
        // The closed drop-down list: the window is as high as its one line.
        {memberComboId, "ComboBox", "", shown | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT, 88, 191, 171, 14},
    };
    resources::addDialog(d);
}

void addCheckListPage(int id, int cx, int cy, int listId, const char* description, DWORD selection) {
    DialogTemplate d = page(id, cx, cy);
    // Both controls span cx - 14, which is 7 units of margin on each side. Example: the native
    // methods page (252 x 223) gets a 238-wide description and a list from 32 to 216.
    d.controls = {
        {descriptionId, "Static", description, shown | SS_LEFT, 7, 7, cx - 14, 20},
        {listId, "SysListView32", "", shown | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_NOSORTHEADER | selection, 7, 32,
         cx - 14, cy - 39},
    };
    resources::addDialog(d);
}

void addGlobalFilter() {
    DialogTemplate d = page(wizardResources::globalFilterPage, 359, 212);
    // Each radio pair is a group of its own: WS_GROUP on its first button and on the control
    // that follows it.
    auto half = [&d](int x, const char* title, int all, int inherited, int regular, int privates, int protecteds) {
        // Two halves of 162 units, 7 apart, fit the tab of the member filter page that shows them.
        d.controls.push_back({-1, "Button", title, shown | BS_GROUPBOX, x, 7, 162, 150});
        d.controls.push_back({-1, "Button", "Use", shown | BS_GROUPBOX, x + 8, 20, 146, 48});
        d.controls.push_back({all, "Button", "All", shown | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, x + 16, 33, 130, 10});
        d.controls.push_back({inherited, "Button", "Except inherited", shown | BS_AUTORADIOBUTTON, x + 16, 48, 130, 10});
        d.controls.push_back({-1, "Button", "Exclude those", shown | WS_GROUP | BS_GROUPBOX, x + 8, 76, 146, 70});
        // Each check box is a tab stop of its own, while the radio pair is reached through the
        // group's first button.
        d.controls.push_back({regular, "Button", "with default access", shown | WS_TABSTOP | BS_AUTOCHECKBOX, x + 16, 89, 130, 10});
        d.controls.push_back({privates, "Button", "private", shown | WS_TABSTOP | BS_AUTOCHECKBOX, x + 16, 104, 130, 10});
        d.controls.push_back({protecteds, "Button", "protected", shown | WS_TABSTOP | BS_AUTOCHECKBOX, x + 16, 119, 130, 10});
    };
    half(7, "Fields", fieldsAllId, fieldsExceptInheritedId, fieldsRegularId, fieldsPrivateId, fieldsProtectedId);
    half(176, "Methods", methodsAllId, methodsExceptInheritedId, methodsRegularId, methodsPrivateId,
         methodsProtectedId);
    resources::addDialog(d);
}

void addMemberFilters() {
    DialogTemplate d = page(wizardResources::memberFiltersPage, 251, 201);
    d.controls = {
        {filtersDescriptionId, "Static",
         "Filter class members to be wrapped. The global filters are defined for the whole project. In local "
         "filter setting select a class and uncheck its members that should not be wrapped in C++ code.",
         shown | SS_LEFT, 4, 4, 243, 30},
        {filterTabsId, "SysTabControl32", "", shown | WS_TABSTOP | TCS_FIXEDWIDTH, 4, 38, 243, 159},
    };
    resources::addDialog(d);
}

} // namespace

void registerTemplates() {
    // std::call_once makes repeated and concurrent calls return without registering twice. If the
    // lambda throws, the flag stays unset and a later call tries again.
    static std::once_flag once;
    std::call_once(once, [] {
        // The pages' templates are added after the wizard's resources, so any template of the same
        // number registered there is replaced by these.
        wizardResources::registerAll();
        addJniClasses();
        addSubstituteNames();
        addLocalFilter();
        addCheckListPage(wizardResources::nativeMethodsPage, 252, 223, nativesListId,
                         "Set checked the classes which native methods to be implemented in C++ code.", LVS_SINGLESEL);
        // Passing 0 lets the interfaces list select several rows, while the native methods list
        // allows only one.
        addCheckListPage(wizardResources::interfacesPage, 264, 205, interfacesListId,
                         "Check interfaces you want to be implemented in your JNI code.", 0);
        addGlobalFilter();
        addMemberFilters();
    });
}

} // namespace classPages
