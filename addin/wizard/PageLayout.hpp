// The resizing of a page with a list and buttons: the buttons keep their size at the page's
// right edge, the description stretches to that edge, and the list fills the width left of the
// buttons less 5 pixels and the height down to the bottom.
#pragma once
#include <initializer_list>
#include <vector>

#include "ui/wnd.h"

class CPageLayout {
public:
    // Takes the margins from where the template put the controls (once the window exists).
    void Capture(const ui::Wnd& page, int descriptionId, int listId, std::initializer_list<int> buttonIds);
    // Places the controls for a client area of cx x cy pixels.
    void Apply(const ui::Wnd& page, int cx, int cy) const;

private:
    int descriptionId = 0;
    int listId = 0;
    std::vector<int> buttonIds;
    int rightMargin = 0;
    int bottomMargin = 0;
    bool captured = false;
};
