// Resizing the list pages.
#include "PageLayout.hpp"

#include <algorithm>

using namespace ui;

namespace {

// Answers the control's rectangle in the page's client coordinates, converted from its screen
// rectangle.
RECT placeOf(const Wnd& page, int id) {
    RECT r;
    HWND control = page.getDlgItem(id);
    if (!control) return r;
    GetWindowRect(control, &r);
    page.screenToClient(&r);
    return r;
}

} // namespace

void CPageLayout::Capture(const Wnd& page, int description, int list, std::initializer_list<int> buttons) {
    descriptionId = description;
    listId = list;
    buttonIds.assign(buttons);
    const RECT client = page.getClientRect();
    rightMargin = 0;
    // The right margin is the largest gap between any button's right edge and the client's right
    // edge, and it stays 0 with no buttons. Example: a client right of 400 with buttons ending at
    // 390 and 385 gives 15.
    for (int id : buttonIds) rightMargin = std::max<int>(rightMargin, client.right - placeOf(page, id).right);
    // Clamped at 0, so a list that reaches past the client's bottom gives no negative margin.
    bottomMargin = std::max<int>(0, client.bottom - placeOf(page, listId).bottom);
    captured = true;
}

void CPageLayout::Apply(const Wnd& page, int cx, int cy) const {
    if (!captured) return;
    int buttonsLeft = cx;
    for (int id : buttonIds) {
        HWND button = page.getDlgItem(id);
        if (!button) continue;
        const RECT r = placeOf(page, id);
        // Each button keeps its width, height and top and is shifted so that its right edge sits
        // rightMargin from cx. buttonsLeft ends as the leftmost button's left.
        const int left = cx - rightMargin - r.width();
        MoveWindow(button, left, r.top, r.width(), r.height(), TRUE);
        buttonsLeft = std::min(buttonsLeft, left);
    }
    if (HWND description = page.getDlgItem(descriptionId)) {
        const RECT r = placeOf(page, descriptionId);
        MoveWindow(description, r.left, r.top, std::max<int>(0, cx - rightMargin - r.left), r.height(), TRUE);
    }
    if (HWND list = page.getDlgItem(listId)) {
        const RECT r = placeOf(page, listId);
        // The list keeps its top-left corner. Its width stops 5 pixels short of the leftmost
        // button, or of cx when no button exists, and its height stops bottomMargin above cy.
        MoveWindow(list, r.left, r.top, std::max<int>(0, buttonsLeft - 5 - r.left),
                   std::max<int>(0, cy - bottomMargin - r.top), TRUE);
    }
}
