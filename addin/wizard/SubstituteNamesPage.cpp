// The page "Substitute Names".
#include "SubstituteNamesPage.hpp"

#include <algorithm>
#include <map>

#include "ClassPageTemplates.hpp"
#include "TypeMapping.hpp"

using namespace ui;
using namespace classPages;

CSubstituteNamesPage::CSubstituteNamesPage() : CClassPage(wizardResources::substituteNamesPage) {
    whenShown([this] {
        // Refills only once a map is bound and the list window exists.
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
    messageLine.attachDlgItem(substituteMessageId, hwnd());
    list.setExtendedStyle(list.getExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list.insertColumn(0, "Old name", LVCFMT_LEFT, 264);
    list.insertColumn(1, "New name", LVCFMT_LEFT, 264, 1);
    // Placed once at creation, so the controls fit the page before any resize.
    OnSize();
    return true;
}

void CSubstituteNamesPage::SetData(NameSubstitutionMap* map, bool* fieldFlag, bool* methodFlag,
                                   const SelectedClassMap* classes) {
    substitutions = map;
    fieldPrefixFlag = fieldFlag;
    methodPrefixFlag = methodFlag;
    selectedClasses = classes;
}

namespace {

// A C++ identifier: a letter or '_' first, then those or digits; bytes of non-ASCII characters
// pass, as the generator writes Java's non-ASCII names too.
bool isCppIdentifier(const std::string& name) {
    // An empty name is never an identifier.
    if (name.empty()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // Bytes from 0x80 up count as letters, so any UTF-8 sequence passes. A digit passes only
        // after the first byte. Example: "_x9" passes and "9x" fails.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
        if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
    }
    return true;
}

// A dotted class name with each part substituted as the generator does it.
std::string substitutedClassName(const std::string& name, const NameSubstitutionMap& map) {
    std::string out;
    // Splits at each dot and maps every part on its own. Example: with util mapped to tools,
    // java.util.List becomes java.tools.List, and a name without dots is looked up whole.
    for (std::size_t start = 0;;) {
        const std::size_t dot = name.find('.', start);
        const std::string part = name.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        const auto it = map.find(part);
        out += it != map.end() ? it->second : part;
        if (dot == std::string::npos) return out;
        out += '.';
        start = dot + 1;
    }
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

} // namespace

std::string CSubstituteNamesPage::WhyNotBuildable(const std::string& from, const std::string& to,
                                                  const std::string& replaced) const {
    // The checks run from the plainest to the costliest. The first that fails gives the message,
    // and an empty answer means the pair can be built.
    if (to.find_first_of(" \t") != std::string::npos) return quoted(to) + " holds a blank; a C++ name cannot.";
    if (!isCppIdentifier(to)) return quoted(to) + " is not a C++ name: use letters, digits and _, not a digit first.";
    if (isCppReservedWord(to)) return quoted(to) + " is a word C++ reserves; it cannot name anything.";
    // Without the classes or the map, only the new name itself is checked.
    if (!selectedClasses || !substitutions) return std::string();
    // Two selected classes that end up with one C++ name collide: their proxies would be the
    // same class, which fails to link.
    NameSubstitutionMap after = *substitutions;
    // On Update the row's previous old name is dropped first, so the pair being replaced does not
    // count.
    if (!replaced.empty()) after.erase(replaced);
    after[from] = to;
    std::map<std::string, std::string> classOfName;   // substituted name -> selected class
    for (const auto& entry : *selectedClasses) {
        const std::string& name = entry.first;
        const std::string cppName = substitutedClassName(name, after);
        // emplace fails when an earlier selected class already has this C++ name, and it->second
        // is that class.
        const auto [it, inserted] = classOfName.emplace(cppName, name);
        if (inserted) continue;
        // A collision that an earlier pair made is not this pair's doing.
        if (substitutedClassName(name, *substitutions) == substitutedClassName(it->second, *substitutions)) continue;
        // Said with simple names when the two share their package, so that it fits the page.
        const std::size_t dot = name.rfind('.');
        const std::string package = dot == std::string::npos ? std::string() : name.substr(0, dot + 1);
        // Both must lie directly in one package: the earlier name starts with the package prefix
        // and has no further dot. Example: a.b.X and a.b.Y ending as Z gives "X and Y of a.b would
        // both be named Z in C++."
        if (!package.empty() && it->second.compare(0, package.size(), package) == 0 &&
            it->second.find('.', package.size()) == std::string::npos) {
            const std::string simpleCppName = cppName.substr(cppName.rfind('.') + 1);
            return it->second.substr(package.size()) + " and " + name.substr(package.size()) + " of " +
                   package.substr(0, package.size() - 1) + " would both be named " + simpleCppName + " in C++.";
        }
        // Otherwise the full dotted names are given.
        return it->second + " and " + name + " would both be named " + cppName + " in C++.";
    }
    return std::string();
}

std::string CSubstituteNamesPage::MissingName(const std::string& from, const std::string& to) {
    // The old name is asked for first, so with both empty the message names it.
    if (from.empty()) return "Enter the old name.";
    if (to.empty()) return "Enter the new name.";
    return std::string();
}

void CSubstituteNamesPage::ShowMessage(const std::string& text) {
    // Nothing is shown before the message line exists.
    if (messageLine.hwnd()) messageLine.setWindowText(text);
}

void CSubstituteNamesPage::ReadControls() {
    if (!hwnd()) return;
    oldName = dlgItemText(hwnd(), oldNameId);
    newName = dlgItemText(hwnd(), newNameId);
    // The prefix boxes are kept as 0 or 1.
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

// Searches column 0 row by row and answers -1 when no row has that old name.
int CSubstituteNamesPage::RowOf(const std::string& name) const {
    for (int row = 0; row < list.getItemCount(); ++row)
        if (list.getItemText(row, 0) == name) return row;
    return -1;
}

void CSubstituteNamesPage::Refill() {
    // The rows come back sorted by old name: the selection follows its pair, so that Update and
    // Delete act on the row shown selected.
    std::string selectedName;
    // Remembers the selected pair by its old name, since its index changes in the refill. An index
    // out of range counts as no selection.
    if (selectedRow >= 0 && selectedRow < list.getItemCount()) selectedName = list.getItemText(selectedRow, 0);
    list.deleteAllItems();
    int row = 0;
    for (const auto& [from, to] : *substitutions) {
        list.insertItem(row, from);
        list.setItemText(row, 1, to);
        ++row;
    }
    // The prefix boxes come from the bound flags, and an unbound flag shows unchecked.
    fieldPrefix = fieldPrefixFlag && *fieldPrefixFlag ? 1 : 0;
    methodPrefix = methodPrefixFlag && *methodPrefixFlag ? 1 : 0;
    WriteControls();
    // A pair no longer in the map leaves no row selected (-1).
    selectedRow = selectedName.empty() ? -1 : RowOf(selectedName);
    if (selectedRow >= 0) list.setItemState(selectedRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

LRESULT CSubstituteNamesPage::OnItemChanged(NMHDR* header) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // A row that becomes selected loads its pair; a change of a selected row's text does not.
    bool selected = (change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) &&
                    !(change->uOldState & LVIS_SELECTED);
    // A notification with no item (a negative index) is ignored.
    if (!selected || change->iItem < 0) return 0;
    selectedRow = change->iItem;
    oldName = list.getItemText(selectedRow, 0);
    newName = list.getItemText(selectedRow, 1);
    // The edit boxes then show the selected pair, replacing whatever was typed there.
    WriteControls();
    return 0;
}

void CSubstituteNamesPage::OnAdd() {
    ReadControls();
    if (!substitutions) return;
    // Whatever keeps the pair out is said, in place of what an earlier refusal said.
    std::string why = MissingName(oldName, newName);
    // Otherwise the list would show two rows for the single map entry of that old name.
    if (why.empty() && substitutions->count(oldName))
        why = quoted(oldName) + " is substituted already; change it with Update.";
    if (why.empty()) why = WhyNotBuildable(oldName, newName, std::string());
    ShowMessage(why);
    if (!why.empty()) return;
    // The new row goes at the end, and the rows come back sorted only on the next Refill.
    int row = list.insertItem(list.getItemCount(), oldName);
    list.setItemText(row, 1, newName);
    (*substitutions)[oldName] = newName;
    // The name boxes are emptied for the next pair, while the prefix boxes keep the state just
    // read.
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
        std::string why = MissingName(from, to);
        // Keeping the row's own old name is allowed, and only another row's old name is refused.
        if (why.empty() && from != previous && substitutions->count(from))
            why = quoted(from) + " is substituted already, in another row.";
        if (why.empty()) why = WhyNotBuildable(from, to, previous);
        ShowMessage(why);
        if (why.empty()) {
            list.setItemText(selectedRow, 0, from);
            list.setItemText(selectedRow, 1, to);
            // The previous key goes before the new one is set, so renaming A to B leaves one
            // entry. When from equals previous, the entry just takes the new value.
            substitutions->erase(previous);
            (*substitutions)[from] = to;
        }
    }
    // Also runs when nothing was updated, which writes back the boxes as they were read.
    WriteControls();
}

void CSubstituteNamesPage::OnDelete() {
    ReadControls();
    if (!substitutions || selectedRow < 0 || selectedRow >= list.getItemCount()) return;
    const std::string removed = list.getItemText(selectedRow, 0);
    list.deleteItem(selectedRow);
    // With the last row gone nothing can be selected, and the name boxes are emptied.
    if (list.getItemCount() == 0) {
        selectedRow = -1;
        substitutions->erase(removed);
        oldName.clear();
        newName.clear();
        WriteControls();
        return;
    }
    // The selection keeps its index, or moves to the new last row when the last row was deleted.
    // Example: deleting row 4 of rows 0 to 4 selects row 3. Selecting it raises LVN_ITEMCHANGED,
    // which loads that pair into the boxes.
    selectedRow = std::min(selectedRow, list.getItemCount() - 1);
    list.setItemState(selectedRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    substitutions->erase(removed);
}

void CSubstituteNamesPage::OnPrefixClicked(bool field) {
    ReadControls();
    if (field) {
        // Only the clicked box's flag is written back, and the other flag is left as it is.
        if (fieldPrefixFlag) *fieldPrefixFlag = fieldPrefix != 0;
    } else {
        if (methodPrefixFlag) *methodPrefixFlag = methodPrefix != 0;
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
    // The description's left gap serves as the right margin too.
    int margin = d.left;
    // right never falls below margin, so the description's width is never negative.
    int right = std::max<LONG>(margin, client.right - margin);
    description.moveWindow(d.left, d.top, right - d.left, d.height());
    RECT l = rectOf(list);
    list.moveWindow(l.left, l.top, right - l.left, l.height());
    // The reason for a refused pair takes the width right of the buttons.
    if (messageLine.hwnd()) {
        RECT m = rectOf(messageLine);
        messageLine.moveWindow(m.left, m.top, std::max<LONG>(0, right - m.left), m.height());
    }
    RECT oldLabel = rectOf(oldNameLabel);
    RECT oldBox = rectOf(oldNameBox);
    RECT withLabel = rectOf(newNameLabel);
    RECT newBox = rectOf(newNameBox);
    // The name boxes split the client width: the old-name box ends 5 pixels short of the middle,
    // where the new-name label starts. Example: a client 600 wide puts the label at 300.
    int half = client.right / 2;
    // The template's spacing between the old-name label and its box is reused between the new-name
    // label and its box.
    int gap = std::max<LONG>(0, oldBox.left - oldLabel.right);
    oldNameBox.moveWindow(oldBox.left, oldBox.top, std::max<LONG>(0, half - 5 - oldBox.left), oldBox.height());
    newNameLabel.moveWindow(half, withLabel.top, withLabel.width(), withLabel.height());
    int newLeft = half + withLabel.width() + gap;
    // The new-name box runs from there to the right margin, clamped at 0.
    newNameBox.moveWindow(newLeft, newBox.top, std::max(0, right - newLeft), newBox.height());
}
