// The page "JNI Classes".
#include "JNIClassesPage.hpp"

#include <map>

#include "ClassPageTemplates.hpp"
#include "MemberInfo.hpp"
#include "PageMessages.hpp"
#include "ClassModel.hpp"
#include "MemberDescriptions.hpp"

using namespace ui;
using namespace classPages;

CJNIClassesPage::CJNIClassesPage() : CClassPage(wizardResources::jniClassesPage) {
    // The panes' factory makes each pane a CClassList. Pane 1 is the member list that memberList
    // looks up.
    withPanes(panes, [] { return std::make_unique<CClassList>(); });
    // Each time the page is shown, it refills the class list from the current map and empties the
    // member list, since no class row is selected after the refill.
    whenShown([this] {
        if (!selectedClasses) return;
        FillClassList();
        if (CClassList* members = memberList()) members->deleteAllItems();
    });
    whenResized([this] { OnSize(); });
    titles({descriptionId, classesLabelId});
    // The message's wParam is the row that changed and its lParam is the list's window handle.
    onMessage(pageMessages::classChanged, [this](WPARAM w, LPARAM l) { return OnClassChanged(w, l); });
}

CJNIClassesPage::~CJNIClassesPage() = default;

CClassList* CJNIClassesPage::memberList() const { return dynamic_cast<CClassList*>(Wnd::fromHandle(panes.pane(1))); }

bool CJNIClassesPage::onInitDialog() {
    classesLabel.attachDlgItem(classesLabelId, hwnd());
    description.attachDlgItem(descriptionId, hwnd());
    panes.initialise(hwnd(), placeholderId, "Names");
    if (CClassList* members = memberList()) {
        members->setImageList(panes.images.handle(), LVSIL_SMALL);
        members->SetColumn("Members");
    }
    return true;
}

// Before the dialog exists, only the pointers are kept; the page's shown handler fills the list
// later.
void CJNIClassesPage::SetData(SelectedClassMap* classes, GlobalFilterFlags* filter) {
    selectedClasses = classes;
    globalFilter = filter;
    if (selectedClasses && hwnd()) FillClassList();
}

void CJNIClassesPage::FillClassList() {
    CClassList* classes = classList();
    if (!classes || !selectedClasses) return;
    classes->deleteAllItems();
    for (const auto& [name, settings] : *selectedClasses) classes->AddItem(name, settings.bIsInterface);
}

// Only notifications from the class list count, and only while it has rows. The member list is
// emptied first, so a rejected row leaves it empty.
LRESULT CJNIClassesPage::OnClassChanged(WPARAM wParam, LPARAM list) {
    CClassList* classes = classList();
    CClassList* members = memberList();
    if (!classes || !members || reinterpret_cast<HWND>(list) != classes->hwnd() || classes->getItemCount() < 1)
        return 0;
    members->deleteAllItems();
    // The members shown are always those of the class shown selected: a row that loses its
    // selection leaves the list empty until another row gains it.
    int row = static_cast<int>(wParam);
    if (row < 0 || row >= classes->getItemCount() || !(classes->getItemState(row, LVIS_SELECTED) & LVIS_SELECTED))
        return 0;
    const std::string name = classes->getItemText(row, 0);

    // A name missing from the map falls back to default settings. The excluded-members pointer
    // then refers to this local object, which is used only within this call.
    const ClassSettings defaults;
    const ClassSettings* settings = &defaults;
    if (selectedClasses) {
        auto found = selectedClasses->find(name);
        if (found != selectedClasses->end()) settings = &found->second;
    }
    ClassModel model(name, memberFilterOptions(globalFilter));
    model.setFiltersOn(settings->bUseGlobalFilter);
    model.setExcludedMembers(&settings->excludedMembers);
    model.loadMembers(std::string());

    // Members are added as constants, then fields, then constructors, then methods. Each batch
    // follows its map's key order, and rows with empty text are skipped.
    std::map<std::string, FieldInfo> fields;
    describeConstants(model, fields);
    for (const auto& [text, field] : fields)
        if (!text.empty()) members->AddItem(text, memberImages::fieldImage(field.accessFlags));
    describeFields(model, fields);
    for (const auto& [text, field] : fields)
        if (!text.empty()) members->AddItem(text, memberImages::fieldImage(field.accessFlags));
    std::map<std::string, MethodInfo> methods;
    describeConstructors(model, methods);
    for (const auto& [text, constructor] : methods)
        if (!text.empty()) members->AddItem(text, memberImages::constructorImage(constructor.accessFlags));
    describeMethods(model, methods);
    for (const auto& [text, method] : methods)
        if (!text.empty()) members->AddItem(text, memberImages::methodImage(method.accessFlags));
    return 0;
}

// The pane frame keeps its top and fills the rest of the client area. The description keeps its
// left edge, top and height and stretches to the right edge.
void CJNIClassesPage::OnSize() {
    RECT client = getClientRect();
    if (panes.frame) {
        RECT r = panes.frame->getWindowRect();
        screenToClient(&r);
        panes.frame->moveWindow(0, r.top, client.right, client.bottom - r.top);
    }
    if (description.hwnd()) {
        RECT r = description.getWindowRect();
        screenToClient(&r);
        description.moveWindow(r.left, r.top, client.right - r.left, r.height());
    }
}
