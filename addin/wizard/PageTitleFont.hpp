// The font of a wizard page's description and label texts: the page's own font and face, 12
// pixels high, normal weight, given to those statics when the page paints.
#pragma once
#include <vector>

#include "ui/gdi.h"
#include "ui/wnd.h"

class CPageTitleFont {
public:
    // Gives the statics of page with these ids the title font, made once from the page's font.
    // A static that has the font already is left alone, so painting does not repaint it again.
    void Apply(const ui::Wnd& page, const std::vector<int>& ids);
    ui::HFONT Handle() const { return font.handle(); }

    // The title font's LOGFONT, derived from base.
    static ui::LOGFONTA Derive(const ui::LOGFONTA& base);

private:
    ui::Font font;
};
