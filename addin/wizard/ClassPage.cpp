// The shared behaviour of the class pages.
#include "ClassPage.hpp"

#include "ClassPageTemplates.hpp"

using namespace ui;

// The comma operator runs registerTemplates before the Dialog base receives templateId.
CClassPage::CClassPage(int templateId) : Dialog((classPages::registerTemplates(), templateId)) {
    onMessage(WM_PAINT, [this](WPARAM, LPARAM) -> LRESULT {
        { PaintDC dc(hwnd()); }
        titleFont.Apply(*this, titleIds);
        return 0;
    });
}

void CClassPage::whenShown(std::function<void()> handler) {
    onMessage(WM_SHOWWINDOW, [this, handler = std::move(handler)](WPARAM w, LPARAM l) -> LRESULT {
        // The handler runs only when wParam is nonzero (the page is being shown), after the
        // default handling. Hiding calls nothing.
        defaultProc(WM_SHOWWINDOW, w, l);
        if (w && hwnd()) handler();
        return 0;
    });
}

void CClassPage::whenResized(std::function<void()> handler) {
    onMessage(WM_SIZE, [handler = std::move(handler)](WPARAM, LPARAM) -> LRESULT {
        handler();
        return 0;
    });
}

void CClassPage::withPanes(CPaneFrame& panes, std::function<std::unique_ptr<Wnd>()> rightPane) {
    // panes is captured by reference, so it must outlive the page's WM_CREATE.
    onMessage(WM_CREATE, [this, &panes, rightPane = std::move(rightPane)](WPARAM w, LPARAM l) -> LRESULT {
        LRESULT r = defaultProc(WM_CREATE, w, l);
        // A -1 from the default creation is passed on. The panes are built only after the window
        // exists, and their failure also returns -1.
        if (r == -1) return r;
        return panes.create(hwnd(), rightPane()) ? 0 : -1;
    });
}
