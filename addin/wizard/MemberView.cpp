// The member tree of the local filter page.
#include "MemberView.hpp"

#include "PageMessages.hpp"

using namespace ui;

namespace {
constexpr WPARAM VK_SPACE = 0x20;
}

CMemberView::CMemberView() {
    onReflectedNotify(TVN_SELCHANGED, [this](NMHDR* header) -> LRESULT {
        const auto* change = reinterpret_cast<const NMTREEVIEWA*>(header);
        PostMessageA(pageMessages::pageOf(hwnd()), pageMessages::memberSelected,
                     reinterpret_cast<WPARAM>(change->itemNew.hItem), reinterpret_cast<LPARAM>(this));
        return 0;
    });
    // Only a click on a check box counts; the tree changes the box after this notification.
    onReflectedNotify(NM_CLICK, [this](NMHDR*) -> LRESULT {
        DWORD pos = GetMessagePos();
        POINT point{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
        screenToClient(&point);
        UINT flags = 0;
        HTREEITEM item = hitTest(point, &flags);
        if (item && (flags & TVHT_ONITEMSTATEICON)) {
            selectItem(item);
            reportToggle(item, !getCheck(item));
        }
        return 0;
    });
    // The space bar toggles the selected item's box the way a click does, so that a box never
    // shows a choice the page has not kept.
    onMessage(WM_KEYDOWN, [this](WPARAM key, LPARAM lParam) -> LRESULT {
        if (key != VK_SPACE) return defaultProc(WM_KEYDOWN, key, lParam);
        HTREEITEM item = getSelectedItem();
        if (item && (getStyle() & TVS_CHECKBOXES)) {
            bool checked = !getCheck(item);
            setCheck(item, checked);
            reportToggle(item, checked);
        }
        return 0;
    });
}

void CMemberView::preCreateWindow(CREATESTRUCTA& cs) {
    cs.style = (cs.style & ~TVS_TRACKSELECT) | TVS_HASBUTTONS | TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS |
               TVS_NOTOOLTIPS;
}

void CMemberView::reportToggle(HTREEITEM item, bool checked) const {
    PostMessageA(pageMessages::pageOf(hwnd()), pageMessages::memberToggled, reinterpret_cast<WPARAM>(item),
                 checked ? 1 : 0);
}
