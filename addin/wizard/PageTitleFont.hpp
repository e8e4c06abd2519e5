// The font in which the wizard's pages draw their descriptions and labels: the page's own
// dialog font made 12 pixels high, normal weight, in "Times New Roman".
#pragma once
#include <vector>

#include "ui/gdi.h"
#include "ui/wnd.h"

class CPageTitleFont {
public:
    // Gives the controls ids of page the title font (made from the page's font on first use);
    // a control that has it already is left alone, so painting does not repaint it again.
    void apply(const ui::Wnd& page, const std::vector<int>& ids);
    ui::HFONT handle() const { return font_.handle(); }

    // The LOGFONT of the title font over a page font's.
    static ui::LOGFONTA titleFont(const ui::LOGFONTA& pageFont);

private:
    ui::Font font_;
};
