// The class and member list of the split pages, and the frame that holds the panes.
#include "ClassList.hpp"

#include "ClassPageTemplates.hpp"
#include "PageMessages.hpp"

using namespace ui;

namespace memberImages {

// The order of the tests decides mixed flags: 0x0005 (public and protected) gives 1.
int accessOffset(unsigned short flags) {
    if (flags & 0x0001) return 1;   // ACC_PUBLIC
    if (flags & 0x0004) return 2;   // ACC_PROTECTED
    if (flags & 0x0002) return 3;   // ACC_PRIVATE
    return 0;
}

// Bit 0x0008 picks the static series. Example: flags 0x0009 give staticField 22 + 1 = 23, and
// methodImage(0x000C) gives 8 + 2 = 10.
int fieldImage(unsigned short flags) { return ((flags & 0x0008) ? staticField : field) + accessOffset(flags); }
int methodImage(unsigned short flags) { return ((flags & 0x0008) ? staticMethod : method) + accessOffset(flags); }
int constructorImage(unsigned short flags) { return constructor + accessOffset(flags); }

} // namespace memberImages

CClassList::CClassList() {
    // The list's own LVN_ITEMCHANGED comes back to it reflected. Every such change, not only a new
    // selection, is sent on with the row in wParam and the list window in lParam, so the page can
    // tell its lists apart. The row is -1 for a change applied to all rows.
    onReflectedNotify(LVN_ITEMCHANGED, [this](NMHDR* header) -> LRESULT {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
        SendMessageA(pageMessages::pageOf(hwnd()), pageMessages::classChanged, static_cast<WPARAM>(change->iItem),
                     reinterpret_cast<LPARAM>(hwnd()));
        return 0;
    });
}

void CClassList::preCreateWindow(CREATESTRUCTA& cs) {
    // The creator's style is overridden. Label editing is always removed, and report view with
    // single selection is always added.
    cs.style = (cs.style & ~LVS_EDITLABELS) | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
}

int CClassList::AddItem(const std::string& text, int image) {
    LVITEMA item;
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
    // The row is appended, because the index is the current count.
    item.iItem = getItemCount();
    item.pszText = const_cast<char*>(text.c_str());
    item.iImage = image;
    return insertItem(item);
}

int CClassList::AddItem(const std::string& text, bool isInterface) {
    return AddItem(text, isInterface ? memberImages::interfaceImage : memberImages::classImage);
}

void CClassList::SetColumn(const std::string& title) {
    // The panes of a splitter share their ids with the splitter itself: the title names the
    // list for whoever looks for it by name (an input script, an accessibility client).
    setWindowText(title);
    setExtendedStyle(getExtendedStyle() | LVS_EX_FULLROWSELECT);
    // The width of 400 lasts only until fitColumn resizes the column at once.
    insertColumn(0, title, LVCFMT_LEFT, 400);
    fitColumn();
}

// LVSCW_AUTOSIZE_USEHEADER gives the only column the rest of the list's width, and sizes it to its
// contents and header.
void CClassList::fitColumn() { setColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER); }

LRESULT CClassList::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The default processing runs first, so a row is already inserted or removed, and the new size
    // already applies, when the column is measured.
    const LRESULT result = ListViewPane::windowProc(message, wParam, lParam);
    switch (message) {
    case WM_SIZE:
    case LVM_DELETEALLITEMS:
    case LVM_DELETEITEM:
        fitColumn();
        break;
    case LVM_INSERTITEMA: {
        // Measured once for the new row: a list filled row by row is not measured whole each time.
        const auto* item = reinterpret_cast<const LVITEMA*>(lParam);
        // Before SetColumn has made the column, its width is 0, so nothing is measured. Rows
        // without text are skipped too.
        if (!item || !(item->mask & LVIF_TEXT) || !item->pszText || getColumnWidth(0) <= 0) break;
        DC dc;
        // The memory DC takes the list's font, so the measured extent matches the drawn text.
        dc.createCompatibleDC(nullptr);
        dc.selectFont(getFont());
        // Example: text 120 pixels wide needs 146. A column of 140 grows to 146, and one of 200
        // stays as it is. Here the column only grows; it narrows only through fitColumn.
        const int needed = 2 + 18 + dc.getTextExtent(item->pszText).cx + 6;
        if (needed > getColumnWidth(0)) setColumnWidth(0, needed);
        break;
    }
    default:
        break;
    }
    return result;
}

bool CPaneFrame::create(HWND page, std::unique_ptr<Wnd> rightPane) {
    // The class is registered once per process, on the first call. A failed registration is
    // remembered, so every later call fails at once.
    static const bool registered = [] {
        WNDCLASSA frameClass;
        frameClass.style = CS_HREDRAW | CS_VREDRAW;
        frameClass.lpfnWndProc = DefWindowProcA;
        frameClass.background = RGB(255, 255, 255);
        frameClass.lpszClassName = "NuvixPaneFrame";
        return RegisterClassA(&frameClass) != FALSE;
    }();
    if (!registered) return false;
    auto made = std::make_unique<FrameWnd>();
    // The frame starts as a 1 x 1 child, and initialise later moves it over the placeholder.
    if (!made->create("NuvixPaneFrame", "", WS_CHILD, RECT{0, 0, 1, 1}, page)) return false;
    frame = Wnd::giveToWindow(std::move(made));
    if (!frame) return false;
    frame->showWindow(SW_SHOW);
    frame->moveWindow(0, 0, 100, 100);
    // Any failure returns false, which withPanes turns into -1 from WM_CREATE, and that aborts the
    // page's creation.
    if (!splitter.createStatic(frame->hwnd(), 1, 2, WS_CHILD | WS_VISIBLE, PANE_FIRST_ID)) return false;
    if (!splitter.createView(0, 0, std::make_unique<CClassList>(), SIZE{0, 0})) return false;
    if (!splitter.createView(0, 1, std::move(rightPane), SIZE{0, 0})) return false;
    // Column 0 is set to 250 with a minimum of 0. The second pane takes the rest of the width.
    splitter.setColumnInfo(0, 250, 0);
    splitter.recalcLayout();
    return true;
}

void CPaneFrame::initialise(HWND page, int placeholderId, const std::string& classColumn) {
    if (!frame) return;
    RECT r;
    GetWindowRect(GetDlgItem(page, placeholderId), &r);
    // The two corners are converted from screen to page client coordinates. Example: client origin
    // at screen (100,200) and placeholder (111,270)-(400,600) give (11,70)-(300,400).
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    frame->moveWindow(r);
    frame->showWindow(SW_SHOW);
    // The image strip is made on the first call only, so calling initialise again keeps it.
    if (!images.handle()) images.create(wizardResources::imageStrip, 16, 1, RGB(192, 192, 192));
    if (CClassList* classes = classList()) {
        classes->setImageList(images.handle(), LVSIL_SMALL);
        classes->SetColumn(classColumn);
    }
}

// This is null when pane 0 is not a CClassList, for example after a failed create.
CClassList* CPaneFrame::classList() const { return dynamic_cast<CClassList*>(Wnd::fromHandle(pane(0))); }
