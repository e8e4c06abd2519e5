// The local member filter.
#include "LocalFilterPage.hpp"

#include <algorithm>

#include "ClassPageTemplates.hpp"
#include "MemberInfo.hpp"
#include "PageMessages.hpp"
#include "ClassModel.hpp"
#include "MemberDescriptions.hpp"

using namespace ui;
using namespace classPages;

namespace {
// The root's text, also used by FindItem to find the root again; the group names are in the same
// order as the group handles that OnCheckToggled fills.
const char* const useGlobalFilter = "Use Global Filter";
const char* const groupNames[] = {"Constants", "Fields", "Constructors", "Methods"};
} // namespace

// A selected member changes nothing here and is answered with 0; pageShown and each showing of the
// page list the classes again.
CLocalFilterPage::CLocalFilterPage() : CClassPage(wizardResources::localFilterPage) {
    withPanes(panes, [] { return std::make_unique<CMemberView>(); });
    whenShown([this] { Refill(); });
    whenResized([this] { OnSize(); });
    titles({classesLabelId});
    onMessage(pageMessages::classChanged, [this](WPARAM, LPARAM) { return OnClassChanged(); });
    onMessage(pageMessages::memberToggled, [this](WPARAM w, LPARAM l) {
        return OnCheckToggled(reinterpret_cast<HTREEITEM>(w), l != 0);
    });
    onMessage(pageMessages::memberSelected, [](WPARAM, LPARAM) -> LRESULT { return 0; });
    onMessage(pageMessages::pageShown, [this](WPARAM, LPARAM) { return Refill(); });
    onCommand(memberComboId, CBN_SELENDOK, [this] { OnMemberChosen(); });
}

CLocalFilterPage::~CLocalFilterPage() = default;

// The member tree is pane 1 of the pane frame; null when that pane's window is not a CMemberView.
CMemberView* CLocalFilterPage::memberTree() const { return dynamic_cast<CMemberView*>(Wnd::fromHandle(panes.pane(1))); }

// The tree gets its check boxes here, before any item is inserted; OnSize then places the combo,
// its label and the panes once.
bool CLocalFilterPage::onInitDialog() {
    memberLabel.attachDlgItem(memberComboLabelId, hwnd());
    memberCombo.attachDlgItem(memberComboId, hwnd());
    classesLabel.attachDlgItem(classesLabelId, hwnd());
    panes.initialise(hwnd(), placeholderId, "Classes");
    if (CMemberView* tree = memberTree()) {
        tree->modifyStyle(0, TVS_CHECKBOXES);
        tree->setWindowText("Members");   // its name, as the class list's column title names that
    }
    OnSize();
    return true;
}

// The three pointers are kept as given; the class map is the one whose settings every check change
// writes into at once.
void CLocalFilterPage::SetData(Wnd* owningWindow, GlobalFilterFlags* filter, SelectedClassMap* classes) {
    owner = owningWindow;
    globalFilter = filter;
    selectedClasses = classes;
}

// Looked up by the class name last chosen in the list, so a class removed from the selection since
// then gives null.
ClassSettings* CLocalFilterPage::CurrentSettings() const {
    if (!selectedClasses) return nullptr;
    auto found = selectedClasses->find(currentClass);
    return found == selectedClasses->end() ? nullptr : &found->second;
}

// The class list shows each selected class except those marked bIsInterfaceIml, with bIsInterface
// passed on.
LRESULT CLocalFilterPage::Refill() {
    if (!hwnd()) return 0;
    if (CMemberView* tree = memberTree()) tree->deleteAllItems();
    // The combo's entries lead to tree items: they go with the tree.
    if (memberCombo.hwnd()) memberCombo.resetContent();
    memberIndex = -1;
    memberKeys.clear();
    rootItem = constantsItem = fieldsItem = constructorsItem = methodsItem = nullptr;
    CClassList* classes = classList();
    if (!selectedClasses || !classes) return 0;
    classes->deleteAllItems();
    for (const auto& [name, settings] : *selectedClasses)
        if (!settings.bIsInterfaceIml) classes->AddItem(name, settings.bIsInterface);
    return 0;
}

// The first selected row names the class. After the tree is rebuilt, its root is checked when the
// class uses the global filter, and SyncChecks checks every member that the settings do not
// exclude.
LRESULT CLocalFilterPage::OnClassChanged() {
    CClassList* classes = classList();
    if (!classes) return 0;
    int row = classes->getNextItem(-1, LVNI_SELECTED);
    if (row < 0) return 0;
    currentClass = classes->getItemText(row, 0);
    BuildTree();
    const ClassSettings* settings = CurrentSettings();
    if (!settings || !rootItem) return 0;
    if (settings->bUseGlobalFilter) memberTree()->setCheck(rootItem, true);
    SyncChecks(rootItem, true, true);
    return 0;
}

// Every handle, the combo and the key map are cleared before anything returns, so a class without
// settings leaves an empty tree. The members are read under the project's filter options, with
// filtering on only when the class uses the global filter; each group is inserted only when it
// gets at least one member.
void CLocalFilterPage::BuildTree() {
    CMemberView* tree = memberTree();
    if (!tree) return;
    if (memberCombo.hwnd()) memberCombo.resetContent();
    memberIndex = -1;
    tree->deleteAllItems();
    memberKeys.clear();
    rootItem = constantsItem = fieldsItem = constructorsItem = methodsItem = nullptr;
    const ClassSettings* settings = CurrentSettings();
    if (!settings) return;
    rootItem = tree->insertItem(useGlobalFilter, TVI_ROOT, TVI_LAST);

    ClassModel model(currentClass, memberFilterOptions(globalFilter));
    model.setFiltersOn(settings->bUseGlobalFilter);
    model.loadMembers(std::string());

    auto group = [&](const char* name) {
        return tree->insertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, name, 0, 0, 0, 0, 0, rootItem, TVI_LAST);
    };
    auto member = [&](HTREEITEM parent, const std::string& text, const std::string& comboName, const std::string& key) {
        HTREEITEM item = tree->insertItem(text, parent, TVI_LAST);
        AddComboName(comboName, item);
        memberKeys[text] = key;
    };

    std::map<std::string, FieldInfo> fields;
    auto addFields = [&](const char* name, HTREEITEM* groupItem) {
        // A map that is empty or holds only an entry with empty text adds no group.
        if (fields.empty() || (fields.size() == 1 && fields.begin()->first.empty())) return;
        *groupItem = group(name);
        for (const auto& [text, field] : fields)
            if (!text.empty()) member(*groupItem, text, field.getName(), memberKey(field));
    };
    describeConstants(model, fields);
    addFields("Constants", &constantsItem);
    describeFields(model, fields);
    addFields("Fields", &fieldsItem);

    std::map<std::string, MethodInfo> methods;
    // The constructors' combo entry is the class name with "(...)"; AddComboName keeps only the
    // first of overloads with that name, so the entry leads to the first constructor.
    describeConstructors(model, methods);
    for (const auto& [text, constructor] : methods) {
        if (text.empty()) continue;
        if (!constructorsItem) constructorsItem = group("Constructors");
        member(constructorsItem, text, currentClass + "(...)", memberKey(constructor));
    }
    describeMethods(model, methods);
    for (const auto& [text, method] : methods) {
        // Natives implemented in C++ are generated, not wrapped: they are no choice here.
        if (text.empty() || (settings->bIsMethodsIml && model.nativeMethods().count(method))) continue;
        if (!methodsItem) methodsItem = group("Methods");
        member(methodsItem, text, method.getName() + "(...)", memberKey(method));
    }
    // Only the root is expanded; the groups below it stay as inserted.
    tree->expand(rootItem, TVE_EXPAND);
}

// Keys are found by the item's display text; the root and group texts have no entry, so they give
// an empty key.
std::string CLocalFilterPage::KeyOf(HTREEITEM item) const {
    CMemberView* tree = memberTree();
    if (!tree) return std::string();
    auto found = memberKeys.find(tree->getItemText(item));
    return found == memberKeys.end() ? std::string() : found->second;
}

// Children are handled before their parent. With checked true and fromSettings true, each member
// that is not excluded is checked, each excluded one unchecked, and a group with an excluded
// member is left unchecked. With checked false and fromSettings true, as when a group is
// unchecked, each member is unchecked and excluded. With checked true and fromSettings false,
// excluded members are included again and checked.
bool CLocalFilterPage::SyncChecks(HTREEITEM start, bool checked, bool fromSettings) {
    CMemberView* tree = memberTree();
    ClassSettings* settings = CurrentSettings();
    if (!tree || !settings) return checked;
    if (!start) start = tree->getRootItem();
    bool result = checked;
    for (HTREEITEM c = tree->getChildItem(start); c; c = tree->getNextSiblingItem(c)) {
        bool below = SyncChecks(c, checked, fromSettings);   // children before their parent
        bool b = below && checked;
        std::string key = KeyOf(c);
        if (!key.empty() && settings->excludedMembers.count(key)) {
            if (fromSettings) {
                tree->setCheck(c, false);
                result = false;
            } else {
                settings->includeMember(key);
                tree->setCheck(c, true);
            }
        } else {
            tree->setCheck(c, b);
            if (!key.empty() && fromSettings && !b && !tree->itemHasChildren(c)) settings->excludeMember(key);
        }
    }
    return result;
}

// Only the handle is given, so TVM_GETITEMA answers nonzero just for a handle it can read in this
// tree.
bool CLocalFilterPage::InTree(HTREEITEM item) const {
    CMemberView* tree = memberTree();
    if (!tree || !item) return false;
    TVITEMA probe;
    probe.mask = TVIF_HANDLE;
    probe.hItem = item;
    return tree->sendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&probe)) != 0;
}

// The root switches the class's filter, rebuilds the tree and checks again every member with the
// exclusions cleared. A group checks and includes, or unchecks and excludes, all of its members. A
// single member unchecks its ancestors below the root, writes each sibling's check into the
// settings, and the group is checked again when all of its members are, as when 3 of 3 are
// checked.
LRESULT CLocalFilterPage::OnCheckToggled(HTREEITEM item, bool checked) {
    CMemberView* tree = memberTree();
    ClassSettings* settings = CurrentSettings();
    // A toggle posted for a tree that has been rebuilt since names an item that is gone.
    if (!tree || !tree->hwnd() || !settings || !InTree(item)) return 0;
    if (item == tree->getRootItem()) {
        settings->bUseGlobalFilter = checked;
        BuildTree();   // the members shown depend on the filter
        item = tree->getRootItem();
        if (!item) return 0;
        tree->setCheck(item, settings->bUseGlobalFilter);
    }
    // The handles are found again by their texts, so that they match the tree as it stands now.
    rootItem = FindItem(useGlobalFilter, nullptr);
    HTREEITEM* groups[] = {&constantsItem, &fieldsItem, &constructorsItem, &methodsItem};
    for (int i = 0; i < 4; ++i) *groups[i] = FindItem(groupNames[i], rootItem);

    if (item == rootItem) {
        // Switching the filter on or off wraps every member of the class again.
        settings->excludedMembers.clear();
        SyncChecks(rootItem, true, true);
    } else if (item == constantsItem || item == fieldsItem || item == constructorsItem || item == methodsItem) {
        SyncChecks(item, checked, !checked);
    } else {
        UncheckAncestors(item);
        HTREEITEM parent = tree->getParentItem(item);
        int children = 0;
        int checkedChildren = 0;
        for (HTREEITEM m = tree->getChildItem(parent); m; m = tree->getNextSiblingItem(m)) {
            std::string key = KeyOf(m);
            ++children;
            if (tree->getCheck(m)) {
                ++checkedChildren;
                if (!key.empty()) settings->includeMember(key);
            } else if (!key.empty()) {
                settings->excludeMember(key);
            }
        }
        if (parent && children == checkedChildren) tree->setCheck(parent, true);
    }
    return 0;
}

// The start item is tried first, then its children depth-first in order; the first item whose text
// matches is returned, null when none does.
HTREEITEM CLocalFilterPage::FindItem(const std::string& text, HTREEITEM start) const {
    CMemberView* tree = memberTree();
    if (!tree) return nullptr;
    if (!start) start = tree->getRootItem();
    if (!start) return nullptr;
    if (tree->getItemText(start) == text) return start;
    for (HTREEITEM c = tree->getChildItem(start); c; c = tree->getNextSiblingItem(c)) {
        if (tree->getItemText(c) == text) return c;
        HTREEITEM below = FindItem(text, c);
        if (below && tree->getItemText(below) == text) return below;
    }
    return nullptr;
}

// The climb stops below the root, so a member's check never changes the "Use Global Filter" check.
void CLocalFilterPage::UncheckAncestors(HTREEITEM item) const {
    CMemberView* tree = memberTree();
    if (!tree) return;
    HTREEITEM root = tree->getRootItem();
    for (HTREEITEM p = tree->getParentItem(item); p && p != root; p = tree->getParentItem(p)) tree->setCheck(p, false);
}

// A name already in the combo is not added again, so overloads share one entry; the entry's data
// holds the tree item's handle.
void CLocalFilterPage::AddComboName(const std::string& name, HTREEITEM item) {
    if (!memberCombo.hwnd() || memberCombo.findStringExact(-1, name) != CB_ERR) return;
    int index = memberCombo.addString(name);
    if (index >= 0) memberCombo.setItemData(index, reinterpret_cast<std::uintptr_t>(item));
}

// The stored handle is checked against the tree before use; the item is then scrolled to the top,
// selected and given the focus.
void CLocalFilterPage::OnMemberChosen() {
    CMemberView* tree = memberTree();
    memberIndex = memberCombo.getCurSel();
    if (!tree || memberIndex < 0) return;
    auto item = reinterpret_cast<HTREEITEM>(memberCombo.getItemData(memberIndex));
    if (!InTree(item)) return;
    tree->selectSetFirstVisible(item);
    tree->selectItem(item);
    tree->setFocus();
}

// The combo sits 3 pixels above the bottom and reaches the right edge, and the label is centred on
// it. The pane frame spans the width down to 6 pixels above the combo: for a client bottom of 300
// and a combo height of 21, the combo's top is 276 and the frame ends at 270.
void CLocalFilterPage::OnSize() {
    if (!memberCombo.hwnd() || !memberLabel.hwnd()) return;
    RECT client = getClientRect();
    RECT combo = memberCombo.getWindowRect();
    screenToClient(&combo);
    RECT label = memberLabel.getWindowRect();
    screenToClient(&label);
    int comboTop = client.bottom - 3 - combo.height();
    memberCombo.moveWindow(combo.left, comboTop, client.right - combo.left, combo.height());
    memberLabel.moveWindow(label.left, comboTop + (combo.height() - label.height()) / 2, label.width(), label.height());
    if (panes.frame) {
        RECT frame = panes.frame->getWindowRect();
        screenToClient(&frame);
        panes.frame->moveWindow(0, frame.top, client.right, std::max<LONG>(0, comboTop - 6 - frame.top));
    }
}
