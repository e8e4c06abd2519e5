// The page "Substitute Names".
#include "SubstituteNamesPage.hpp"

#include <algorithm>

#include "ClassPageTemplates.hpp"
#include "GenerationContext.hpp"

using namespace ui;
using namespace classPages;

CSubstituteNamesPage::CSubstituteNamesPage() : CClassPage(wizardResources::substituteNamesPage) {
    whenShown([this] {
        if (substitutions && list.hwnd()) Refill();
    });
    whenResized([this] { OnSize(); });
    titles({descriptionId, oldNameLabelId, newNameLabelId});
    onNotify(substitutionListId, LVN_ITEMCHANGED, [this](NMHDR* h) { return OnItemChanged(h); });
    onCommand(addId, BN_CLICKED, [this] { OnAdd(); });
    onCommand(updateId, BN_CLICKED, [this] { OnUpdate(); });
    onCommand(deleteId, BN_CLICKED, [this] { OnDelete(); });
    onCommand(fieldPrefixId, BN_CLICKED, [this] { OnPrefixClicked(true); });
    onCommand(methodPrefixId, BN_CLICKED, [this] { OnPrefixClicked(false); });
}

bool CSubstituteNamesPage::onInitDialog() {
    methodPrefixBox.attachDlgItem(methodPrefixId, hwnd());
    fieldPrefixBox.attachDlgItem(fieldPrefixId, hwnd());
    list.attachDlgItem(substitutionListId, hwnd());
    updateButton.attachDlgItem(updateId, hwnd());
    newNameLabel.attachDlgItem(newNameLabelId, hwnd());
    oldNameLabel.attachDlgItem(oldNameLabelId, hwnd());
    oldNameBox.attachDlgItem(oldNameId, hwnd());
    newNameBox.attachDlgItem(newNameId, hwnd());
    deleteButton.attachDlgItem(deleteId, hwnd());
    addButton.attachDlgItem(addId, hwnd());
    description.attachDlgItem(descriptionId, hwnd());
    list.setExtendedStyle(list.getExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list.insertColumn(0, "Old name", LVCFMT_LEFT, 264);
    list.insertColumn(1, "New name", LVCFMT_LEFT, 264, 1);
    OnSize();
    return true;
}

void CSubstituteNamesPage::SetData(NameSubstitutionMap* map, bool* fieldFlag, bool* methodFlag) {
    substitutions = map;
    fieldPrefixFlag = fieldFlag;
    methodPrefixFlag = methodFlag;
}

void CSubstituteNamesPage::ReadControls() {
    if (!hwnd()) return;
    oldName = dlgItemText(hwnd(), oldNameId);
    newName = dlgItemText(hwnd(), newNameId);
    fieldPrefix = IsDlgButtonChecked(hwnd(), fieldPrefixId) == BST_CHECKED ? 1 : 0;
    methodPrefix = IsDlgButtonChecked(hwnd(), methodPrefixId) == BST_CHECKED ? 1 : 0;
}

void CSubstituteNamesPage::WriteControls() {
    if (!hwnd()) return;
    SetDlgItemTextA(hwnd(), oldNameId, oldName.c_str());
    SetDlgItemTextA(hwnd(), newNameId, newName.c_str());
    CheckDlgButton(hwnd(), fieldPrefixId, fieldPrefix ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd(), methodPrefixId, methodPrefix ? BST_CHECKED : BST_UNCHECKED);
}

int CSubstituteNamesPage::RowOf(const std::string& name) const {
    for (int row = 0; row < list.getItemCount(); ++row)
        if (list.getItemText(row, 0) == name) return row;
    return -1;
}

void CSubstituteNamesPage::Refill() {
    // The rows come back sorted by old name: the selection follows its pair, so that Update and
    // Delete act on the row shown selected.
    std::string selectedName;
    if (selectedRow >= 0 && selectedRow < list.getItemCount()) selectedName = list.getItemText(selectedRow, 0);
    list.deleteAllItems();
    int row = 0;
    for (const auto& [from, to] : *substitutions) {
        list.insertItem(row, from);
        list.setItemText(row, 1, to);
        ++row;
    }
    fieldPrefix = fieldPrefixFlag && *fieldPrefixFlag ? 1 : 0;
    methodPrefix = methodPrefixFlag && *methodPrefixFlag ? 1 : 0;
    WriteControls();
    selectedRow = selectedName.empty() ? -1 : RowOf(selectedName);
    if (selectedRow >= 0) list.setItemState(selectedRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

LRESULT CSubstituteNamesPage::OnItemChanged(NMHDR* header) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // A row that becomes selected loads its pair; a change of a selected row's text does not.
    bool selected = (change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) &&
                    !(change->uOldState & LVIS_SELECTED);
    if (!selected || change->iItem < 0) return 0;
    selectedRow = change->iItem;
    oldName = list.getItemText(selectedRow, 0);
    newName = list.getItemText(selectedRow, 1);
    WriteControls();
    return 0;
}

void CSubstituteNamesPage::OnAdd() {
    ReadControls();
    if (!substitutions || oldName.empty() || newName.empty() || substitutions->count(oldName)) return;
    int row = list.insertItem(list.getItemCount(), oldName);
    list.setItemText(row, 1, newName);
    (*substitutions)[oldName] = newName;
    oldName.clear();
    newName.clear();
    WriteControls();
}

void CSubstituteNamesPage::OnUpdate() {
    ReadControls();
    if (substitutions && selectedRow >= 0 && selectedRow < list.getItemCount()) {
        const std::string from = oldName;
        const std::string to = newName;
        const std::string previous = list.getItemText(selectedRow, 0);
        // An empty name, or the old name of another row, would leave the list and the map apart.
        bool taken = from != previous && substitutions->count(from);
        if (!from.empty() && !to.empty() && !taken) {
            list.setItemText(selectedRow, 0, from);
            list.setItemText(selectedRow, 1, to);
            substitutions->erase(previous);
            (*substitutions)[from] = to;
        }
    }
    WriteControls();
}

void CSubstituteNamesPage::OnDelete() {
    ReadControls();
    if (!substitutions || selectedRow < 0 || selectedRow >= list.getItemCount()) return;
    const std::string removed = list.getItemText(selectedRow, 0);
    list.deleteItem(selectedRow);
    if (list.getItemCount() == 0) {
        selectedRow = -1;
        substitutions->erase(removed);
        oldName.clear();
        newName.clear();
        WriteControls();
        return;
    }
    selectedRow = std::min(selectedRow, list.getItemCount() - 1);
    list.setItemState(selectedRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    substitutions->erase(removed);
}

void CSubstituteNamesPage::OnPrefixClicked(bool field) {
    ReadControls();
    if (field) {
        if (fieldPrefixFlag) *fieldPrefixFlag = fieldPrefix != 0;
        setFieldPrefix(fieldPrefix != 0);
    } else {
        if (methodPrefixFlag) *methodPrefixFlag = methodPrefix != 0;
        setMethodPrefix(methodPrefix != 0);
    }
}

void CSubstituteNamesPage::OnSize() {
    if (!list.hwnd() || !description.hwnd()) return;
    RECT client = getClientRect();
    auto rectOf = [this](const Wnd& w) {
        RECT r = w.getWindowRect();
        screenToClient(&r);
        return r;
    };
    RECT d = rectOf(description);
    int margin = d.left;
    int right = std::max<LONG>(margin, client.right - margin);
    description.moveWindow(d.left, d.top, right - d.left, d.height());
    RECT l = rectOf(list);
    list.moveWindow(l.left, l.top, right - l.left, l.height());
    RECT oldLabel = rectOf(oldNameLabel);
    RECT oldBox = rectOf(oldNameBox);
    RECT withLabel = rectOf(newNameLabel);
    RECT newBox = rectOf(newNameBox);
    int half = client.right / 2;
    int gap = std::max<LONG>(0, oldBox.left - oldLabel.right);
    oldNameBox.moveWindow(oldBox.left, oldBox.top, std::max<LONG>(0, half - 5 - oldBox.left), oldBox.height());
    newNameLabel.moveWindow(half, withLabel.top, withLabel.width(), withLabel.height());
    int newLeft = half + withLabel.width() + gap;
    newNameBox.moveWindow(newLeft, newBox.top, std::max(0, right - newLeft), newBox.height());
}
