// Wizard pages with a list and buttons.
#include "ListPage.hpp"

#include <algorithm>
#include <cstdio>

#include "PageCalls.hpp"

using namespace ui;

namespace {

// The control's rectangle in the page's client coordinates, which MoveWindow takes: GetWindowRect
// answers in screen coordinates, so the rectangle is mapped into the page.
RECT placeOf(const Wnd& page, int id) {
    RECT r;
    HWND control = page.getDlgItem(id);
    if (!control) return r;
    GetWindowRect(control, &r);
    page.screenToClient(&r);
    return r;
}

} // namespace

CListPage::CListPage(WizardHost& wizard, int templateId, int list, std::initializer_list<int> buttons,
                     std::initializer_list<int> titles)
    : CWorkerPage(wizard, templateId), listId(list), buttonIds(buttons), titleIds(titles) {
    // Layout returns at once until onInitDialog has taken the margins, and OnResized is held back
    // on the same flag, so a size message sent while the dialog is still being built moves
    // nothing.
    onMessage(WM_SIZE, [this](WPARAM, LPARAM l) -> LRESULT {
        Layout(LOWORD(static_cast<std::uintptr_t>(l)), HIWORD(static_cast<std::uintptr_t>(l)));
        if (captured) OnResized();
        return 0;
    });
    // The default handling runs first; OnShown follows only when the page is being shown (a
    // nonzero wParam), never when it is hidden.
    onMessage(WM_SHOWWINDOW, [this](WPARAM w, LPARAM l) -> LRESULT {
        const LRESULT result = defaultProc(WM_SHOWWINDOW, w, l);
        if (w) OnShown();
        return result;
    });
    // The PaintDC lives only for its block, so the paint begins and ends before the title statics
    // are given the page title font.
    onMessage(WM_PAINT, [this](WPARAM, LPARAM) -> LRESULT {
        { PaintDC validate(hwnd()); }
        titleFont.Apply(*this, titleIds);
        return 0;
    });
}

// The margins are read from the template's layout: for a client right edge of 400 and a button
// whose right edge is 390, the margin is 10, and the widest gap among the buttons is kept. The
// list's gap to the bottom is clamped at 0, and captured is set last so that Layout then starts to
// work.
bool CListPage::onInitDialog() {
    const RECT client = getClientRect();
    rightMargin = 0;
    for (int id : buttonIds) rightMargin = std::max<int>(rightMargin, client.right - placeOf(*this, id).right);
    bottomMargin = std::max<int>(0, client.bottom - placeOf(*this, listId).bottom);
    captured = true;
    return true;
}

// Each button keeps its size and top and is moved so that its right edge sits rightMargin from cx;
// for cx 500, a margin of 10 and a width of 75 its left is 415. The list then ends 5 pixels left
// of the leftmost button, and every width and height is clamped at 0.
void CListPage::Layout(int cx, int cy) const {
    if (!captured) return;
    int buttonsLeft = cx;
    for (int id : buttonIds) {
        HWND button = getDlgItem(id);
        if (!button) continue;
        const RECT r = placeOf(*this, id);
        const int left = cx - rightMargin - r.width();
        MoveWindow(button, left, r.top, r.width(), r.height(), TRUE);
        buttonsLeft = std::min(buttonsLeft, left);
    }
    if (!titleIds.empty()) {
        if (HWND description = getDlgItem(titleIds.front())) {
            const RECT r = placeOf(*this, titleIds.front());
            MoveWindow(description, r.left, r.top, std::max<int>(0, cx - rightMargin - r.left), r.height(), TRUE);
        }
    }
    if (HWND list = getDlgItem(listId)) {
        const RECT r = placeOf(*this, listId);
        MoveWindow(list, r.left, r.top, std::max<int>(0, buttonsLeft - 5 - r.left),
                   std::max<int>(0, cy - bottomMargin - r.top), TRUE);
    }
}

// A null bar is ignored, so a page without a progress bar can still call this.
void CListPage::ShowProgress(CGradientProgressCtrl* progress, const char* text, int position) {
    if (!progress) return;
    progress->SetText(text, CGradientProgressCtrl::TextWindow);
    progress->setPos(position);
    progress->invalidate();
}

// The counts go to the format as ints, so it needs two int conversions; a text longer than 99
// characters is cut.
void CListPage::ShowCount(CGradientProgressCtrl* progress, const char* format, std::size_t done, std::size_t total,
                          int position) {
    char text[100];
    std::snprintf(text, sizeof text, format, static_cast<int>(done), static_cast<int>(total));
    ShowProgress(progress, text, position);
}

void CListPage::ResetProgress(CGradientProgressCtrl* progress) { ShowProgress(progress, nullptr, 0); }

// Computed in double before truncating: 1 of 3 gives 33, 2 of 3 gives 66.
int CListPage::Percent(std::size_t part, std::size_t whole) {
    return whole ? static_cast<int>(static_cast<double>(part) * 100.0 / static_cast<double>(whole)) : 0;
}

// The search starts at -1, the row before the first, and each later search starts after the last
// row found, so the rows come out in ascending order.
std::vector<CListPage::SelectedRow> CListPage::SelectedRows(const ListView& list) {
    std::vector<SelectedRow> rows;
    for (int row = list.getNextItem(-1, LVNI_SELECTED); row >= 0; row = list.getNextItem(row, LVNI_SELECTED))
        rows.push_back({row, list.getItemText(row, 0)});
    return rows;
}

// When the run was stopped, the page call is skipped, and the MarkIdle after it still marks the
// page idle.
void CListPage::EndRun(CGradientProgressCtrl* progress, const Button& addButton) {
    if (!StopRequested()) {
        pageCalls::call(*this, [&] {
            ResetProgress(progress);
            EnableWizardControls();
            addButton.enableWindow(true);
            MarkIdle();
        });
    }
    MarkIdle();
}
