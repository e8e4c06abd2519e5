// The member filter page and its tab control.
#include "MemberFiltersPage.hpp"

#include <algorithm>

#include "ClassPageTemplates.hpp"
#include "PageMessages.hpp"

using namespace ui;
using namespace classPages;

// Both sub-pages are owned here from construction; on each size change the default handling runs
// first, then the selected page is placed again.
CFilterTabCtrl::CFilterTabCtrl()
    : global(std::make_unique<CGlobalFilterPage>()), local(std::make_unique<CLocalFilterPage>()) {
    onMessage(WM_SIZE, [this](WPARAM w, LPARAM l) -> LRESULT {
        LRESULT r = defaultProc(WM_SIZE, w, l);
        if (hwnd()) ShowSelected();
        return r;
    });
}

// The sub-pages go before the tab control's window.
CFilterTabCtrl::~CFilterTabCtrl() = default;

// Index 0 is the global page and 1 the local one; any other index gives null.
Dialog* CFilterTabCtrl::page(int index) const {
    if (index == 0) return global.get();
    if (index == 1) return local.get();
    return nullptr;
}

// The sub-pages are created as children of the tab control's parent, each only once; SetData
// passes them the filter page and the pointers again on every call.
void CFilterTabCtrl::CreatePages(GlobalFilterFlags* globalFilter, SelectedClassMap* selectedClasses) {
    HWND parent = getParent();
    if (!global->hwnd()) global->create(parent);
    if (!local->hwnd()) local->create(parent);
    Wnd* filterPage = Wnd::fromHandle(parent);
    global->SetData(filterPage, globalFilter);
    local->SetData(filterPage, globalFilter, selectedClasses);
}

// The tab control's display area (adjustRect) is moved by the control's place in its parent. Every
// page is placed there hidden, then the chosen one is shown on top, and pageShown lets it refresh.
void CFilterTabCtrl::ShowSelected() {
    Dialog* shown = page(getCurSel());
    if (!shown || !global->hwnd() || !local->hwnd()) return;
    shown->showWindow(SW_HIDE);
    RECT area = getClientRect();
    adjustRect(false, &area);
    RECT self = getWindowRect();
    MapWindowPoints(nullptr, getParent(), reinterpret_cast<POINT*>(&self), 2);
    area.left += self.left;
    area.right += self.left;
    area.top += self.top;
    area.bottom += self.top;
    for (int i = 0; i < pageCount; ++i)
        page(i)->setWindowPos(HWND_TOP, area.left, area.top, area.width(), area.height(), SWP_HIDEWINDOW);
    shown->setWindowPos(HWND_TOP, area.left, area.top, area.width(), area.height(), SWP_SHOWWINDOW);
    shown->showWindow(SW_SHOW);
    shown->sendMessage(pageMessages::pageShown, 0, 0);
}

CMemberFiltersPage::CMemberFiltersPage() : CClassPage(wizardResources::memberFiltersPage) {
    onNotify(filterTabsId, TCN_SELCHANGE, [this](NMHDR*) -> LRESULT {
        tabs.ShowSelected();
        return 0;
    });
    whenShown([this] { tabs.ShowSelected(); });
    whenResized([this] { OnSize(); });
    titles({filtersDescriptionId});
}

CMemberFiltersPage::~CMemberFiltersPage() = default;

void CMemberFiltersPage::SetData(GlobalFilterFlags* filter, SelectedClassMap* classes) {
    globalFilter = filter;
    selectedClasses = classes;
}

// The tabs are subclassed before CreatePages, which takes their parent; the sub-pages receive the
// pointers SetData stored before this point.
bool CMemberFiltersPage::onInitDialog() {
    description.attachDlgItem(filtersDescriptionId, hwnd());
    tabs.subclassDlgItem(filterTabsId, hwnd());
    tabs.CreatePages(globalFilter, selectedClasses);
    tabs.insertItem(0, "Global");
    tabs.insertItem(1, "Local");
    tabs.ShowSelected();
    return true;
}

// The description is stretched to the right edge, and the tabs fill the full width from 5 pixels
// below it down to the bottom, with the height clamped at 0.
void CMemberFiltersPage::OnSize() {
    if (!description.hwnd() || !tabs.hwnd()) return;
    RECT client = getClientRect();
    RECT d = description.getWindowRect();
    screenToClient(&d);
    description.moveWindow(d.left, d.top, client.right - d.left, d.height());
    int top = d.bottom + 5;
    tabs.moveWindow(0, top, client.right, std::max<LONG>(0, client.bottom - top));
}
