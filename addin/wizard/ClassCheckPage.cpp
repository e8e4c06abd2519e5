// The check-box class list of the native methods and interfaces pages.
#include "ClassCheckPage.hpp"

#include "ClassPageTemplates.hpp"

using namespace ui;
using namespace classPages;

// The constructor only wires handlers. The list and description are attached later in
// onInitDialog, so the shown handler checks the list's window before refilling it from the map's
// current contents.
CClassCheckPage::CClassCheckPage(int templateId, int listControl, const char* columnTitle)
    : CClassPage(templateId), listId(listControl), column(columnTitle) {
    whenShown([this] {
        if (list.hwnd()) Refill();
    });
    whenResized([this] { OnSize(); });
    titles({descriptionId});
    // Box changes reach the page as LVN_ITEMCHANGED from the list. A click on a row's text only
    // changes the selection bits, which OnItemChanged ignores.
    onNotify(listId, LVN_ITEMCHANGED, [this](NMHDR* h) { return OnItemChanged(h); });
}

bool CClassCheckPage::onInitDialog() {
    list.attachDlgItem(listId, hwnd());
    description.attachDlgItem(descriptionId, hwnd());
    // With LVS_EX_CHECKBOXES, each row shows state image 1 when unchecked and image 2 when
    // checked, which is what OnItemChanged compares.
    list.setExtendedStyle(list.getExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    list.insertColumn(0, column, LVCFMT_LEFT, 528);
    // A WM_SIZE that came before the controls were attached did nothing, so the layout is done
    // here once.
    OnSize();
    return true;
}

// The map is not owned. While it is null, Refill leaves the list empty and OnItemChanged ignores
// every change.
void CClassCheckPage::SetData(SelectedClassMap* classes) { selectedClasses = classes; }

void CClassCheckPage::Refill() {
    // insertItem and setCheck both raise LVN_ITEMCHANGED. Without this flag, the boxes the page
    // sets itself would reach Toggle as if the user had clicked them.
    filling = true;
    list.deleteAllItems();
    if (selectedClasses) {
        int row = 0;
        // Rows follow the map's order by name, and row counts only listed classes. Example: of
        // three classes with the second not Listed, the first and third become rows 0 and 1.
        for (const auto& [name, settings] : *selectedClasses) {
            if (!Listed(settings)) continue;
            list.insertItem(row, name);
            list.setCheck(row, Flag(settings));
            ++row;
        }
    }
    filling = false;
}

LRESULT CClassCheckPage::OnItemChanged(NMHDR* header) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // An iItem of -1 is a change applied to every row. A change without LVIF_STATE touches no box.
    if (filling || !selectedClasses || change->iItem < 0 || !(change->uChanged & LVIF_STATE)) return 0;
    UINT oldImage = change->uOldState & LVIS_STATEIMAGEMASK;
    UINT newImage = change->uNewState & LVIS_STATEIMAGEMASK;
    // Only a box that turns from one choice to the other (state images 1 and 2) is a toggle.
    if (!oldImage || !newImage || oldImage == newImage) return 0;
    // The row's text is the map key. A row whose class is no longer in the map is ignored.
    auto found = selectedClasses->find(list.getItemText(change->iItem, 0));
    if (found == selectedClasses->end()) return 0;
    Toggle(found->first, found->second, newImage == INDEXTOSTATEIMAGEMASK(2));
    return 0;
}

void CClassCheckPage::OnSize() {
    if (!list.hwnd() || !description.hwnd()) return;
    // The description keeps its height and left edge and stretches to the client's right. The list
    // starts 5 pixels under it and fills the rest. Example: client 400 x 300 and description
    // (7,10)-(200,40) give a description 393 wide and a list at top 45 that is 255 high.
    RECT client = getClientRect();
    RECT d = description.getWindowRect();
    screenToClient(&d);
    description.moveWindow(d.left, d.top, client.right - d.left, d.height());
    int top = d.bottom + 5;
    list.moveWindow(d.left, top, client.right - d.left, client.bottom - top);
}
