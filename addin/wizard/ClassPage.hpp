// What the class pages share as child dialogs of the wizard: their templates, a refill each
// time they are shown, a layout on each resize, and their descriptions and labels drawn in the
// page title font.
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "ClassList.hpp"
#include "PageTitleFont.hpp"
#include "ui/wnd.h"

class CClassPage : public ui::Dialog {
protected:
    explicit CClassPage(int templateId);

    // Runs after the default handling of WM_SHOWWINDOW when the page is being shown.
    void whenShown(std::function<void()> handler);
    // Runs on WM_SIZE.
    void whenResized(std::function<void()> handler);
    // Builds panes in WM_CREATE, with the view that rightPane makes in pane (0, 1).
    void withPanes(CPaneFrame& panes, std::function<std::unique_ptr<ui::Wnd>()> rightPane);
    // The controls that painting gives the page title font.
    void titles(std::initializer_list<int> ids) { titleIds.assign(ids); }

private:
    std::vector<int> titleIds;
    CPageTitleFont titleFont;
};
