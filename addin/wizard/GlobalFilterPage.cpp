// The global member filter.
#include "GlobalFilterPage.hpp"

#include "ClassPageTemplates.hpp"
#include "PageMessages.hpp"

using namespace ui;
using namespace classPages;

namespace {
// The ten buttons that get a click handler: the two radio pairs ("All" and "Except inherited", for
// fields and for methods) and the six exclusion check boxes.
constexpr int allControls[] = {fieldsAllId,     fieldsExceptInheritedId, methodsAllId,      methodsExceptInheritedId,
                               fieldsRegularId, fieldsPrivateId,         fieldsProtectedId, methodsRegularId,
                               methodsPrivateId, methodsProtectedId};
}

CGlobalFilterPage::CGlobalFilterPage() : CClassPage(wizardResources::globalFilterPage) {
    // Each handler captures its control's id, so the one OnClicked serves all ten and picks the
    // flag to change by that id.
    for (int id : allControls) onCommand(id, BN_CLICKED, [this, id] { OnClicked(id); });
    // WM_SHOWWINDOW arrives both when the page is shown and when it is hidden, and OnShow ignores
    // wParam, so the controls are rewritten from the project's flags on either change.
    onMessage(WM_SHOWWINDOW, [this](WPARAM w, LPARAM l) -> LRESULT {
        defaultProc(WM_SHOWWINDOW, w, l);
        OnShow();
        return 0;
    });
    // The page answers pageShown with 0 and does nothing more; its refresh comes from
    // WM_SHOWWINDOW.
    onMessage(pageMessages::pageShown, [](WPARAM, LPARAM) -> LRESULT { return 0; });
}

// Only eight controls are attached: the two "Except inherited" radio buttons are read and checked
// by id alone.
bool CGlobalFilterPage::onInitDialog() {
    methodsProtected.attachDlgItem(methodsProtectedId, hwnd());
    fieldsProtected.attachDlgItem(fieldsProtectedId, hwnd());
    methodsPrivate.attachDlgItem(methodsPrivateId, hwnd());
    fieldsPrivate.attachDlgItem(fieldsPrivateId, hwnd());
    methodsRegular.attachDlgItem(methodsRegularId, hwnd());
    fieldsRegular.attachDlgItem(fieldsRegularId, hwnd());
    methodsAll.attachDlgItem(methodsAllId, hwnd());
    fieldsAll.attachDlgItem(fieldsAllId, hwnd());
    return true;
}

// owner is only stored. With null flags the page stays unbound and its values and controls keep
// what they held; before the dialog exists, WriteControls does nothing and OnShow writes the
// values later.
void CGlobalFilterPage::SetData(Wnd* owningWindow, GlobalFilterFlags* flags) {
    owner = owningWindow;
    globalFilter = flags;
    if (!globalFilter) return;
    ValuesFromFlags();
    WriteControls();
}

void CGlobalFilterPage::ReadControls() {
    if (!hwnd()) return;
    auto checked = [this](int id) { return IsDlgButtonChecked(hwnd(), id) == BST_CHECKED ? 1 : 0; };
    // Only the "Except inherited" button is read: when it is unchecked, the pair counts as "All"
    // (0).
    fieldsUse = checked(fieldsExceptInheritedId) ? 1 : 0;
    methodsUse = checked(methodsExceptInheritedId) ? 1 : 0;
    fieldsRegularValue = checked(fieldsRegularId);
    fieldsPrivateValue = checked(fieldsPrivateId);
    fieldsProtectedValue = checked(fieldsProtectedId);
    methodsRegularValue = checked(methodsRegularId);
    methodsPrivateValue = checked(methodsPrivateId);
    methodsProtectedValue = checked(methodsProtectedId);
}

void CGlobalFilterPage::WriteControls() {
    if (!hwnd()) return;
    // CheckRadioButton checks the chosen id and clears every other button whose id lies between
    // the two ids given.
    CheckRadioButton(hwnd(), fieldsAllId, fieldsExceptInheritedId, fieldsUse ? fieldsExceptInheritedId : fieldsAllId);
    CheckRadioButton(hwnd(), methodsAllId, methodsExceptInheritedId,
                     methodsUse ? methodsExceptInheritedId : methodsAllId);
    auto set = [this](int id, int value) { CheckDlgButton(hwnd(), id, value ? BST_CHECKED : BST_UNCHECKED); };
    set(fieldsRegularId, fieldsRegularValue);
    set(fieldsPrivateId, fieldsPrivateValue);
    set(fieldsProtectedId, fieldsProtectedValue);
    set(methodsRegularId, methodsRegularValue);
    set(methodsPrivateId, methodsPrivateValue);
    set(methodsProtectedId, methodsProtectedValue);
}

// Every click re-reads all the controls, but only the flag that belongs to the clicked control is
// written. For example, clicking "Except inherited" for fields gives fieldsUse 1, so fields_bAll
// becomes false and fields_bExcludeInherited true; a click on a radio button therefore never
// leaves its pair contradicting.
void CGlobalFilterPage::OnClicked(int id) {
    ReadControls();
    // An unbound page keeps the values it has read, and no flag changes.
    if (!globalFilter) return;
    GlobalFilterFlags& f = *globalFilter;
    switch (id) {
    case fieldsAllId:
    case fieldsExceptInheritedId:
        f.fields_bAll = fieldsUse == 0;
        f.fields_bExcludeInherited = !f.fields_bAll;
        break;
    case methodsAllId:
    case methodsExceptInheritedId:
        f.methods_bAll = methodsUse == 0;
        f.methods_bExcludeInherited = !f.methods_bAll;
        break;
    case fieldsRegularId:
        f.fields_bExcludeRegular = fieldsRegularValue != 0;
        break;
    case fieldsPrivateId:
        f.fields_bExcludePrivate = fieldsPrivateValue != 0;
        break;
    case fieldsProtectedId:
        f.fields_bExcludeProtected = fieldsProtectedValue != 0;
        break;
    case methodsRegularId:
        f.methods_bExcludeRegular = methodsRegularValue != 0;
        break;
    case methodsPrivateId:
        f.methods_bExcludePrivate = methodsPrivateValue != 0;
        break;
    case methodsProtectedId:
        f.methods_bExcludeProtected = methodsProtectedValue != 0;
        break;
    default: break;
    }
}

// Nothing happens until the page is bound and its controls exist.
void CGlobalFilterPage::OnShow() {
    if (!globalFilter || !hwnd() || !getDlgItem(fieldsAllId)) return;
    GlobalFilterFlags& f = *globalFilter;
    if (f.fields_bAll == f.fields_bExcludeInherited || f.methods_bAll == f.methods_bExcludeInherited) {
        // Flags that contradict each other (a radio pair both or neither chosen) become "use all
        // members, exclude none" everywhere: in the record that is saved (which the member
        // lists are read under) and on the page.
        f = GlobalFilterFlags();
    }
    // The controls are rewritten from the flags, so a control state that never reached a flag is
    // replaced.
    ValuesFromFlags();
    WriteControls();
}

void CGlobalFilterPage::ValuesFromFlags() {
    if (!globalFilter) return;
    const GlobalFilterFlags& f = *globalFilter;
    // fields_bExcludeInherited is not read: fieldsUse follows fields_bAll alone, and OnShow has
    // already made the pair disagree.
    fieldsUse = f.fields_bAll ? 0 : 1;
    methodsUse = f.methods_bAll ? 0 : 1;
    fieldsRegularValue = f.fields_bExcludeRegular;
    fieldsPrivateValue = f.fields_bExcludePrivate;
    fieldsProtectedValue = f.fields_bExcludeProtected;
    methodsRegularValue = f.methods_bExcludeRegular;
    methodsPrivateValue = f.methods_bExcludePrivate;
    methodsProtectedValue = f.methods_bExcludeProtected;
}
