// The page title font.
#include "PageTitleFont.hpp"

using namespace ui;

LOGFONTA CPageTitleFont::Derive(const LOGFONTA& base) {
    LOGFONTA lf = base;
    lf.lfHeight = -12;
    lf.lfWidth = 0;
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = 0;
    lf.lfStrikeOut = 0;
    lf.lfOutPrecision = OUT_STROKE_PRECIS;
    lf.lfClipPrecision = CLIP_STROKE_PRECIS;
    lf.lfQuality = PROOF_QUALITY;
    // The face (and with it the family) stays the dialog's: a serif face here set the pages'
    // texts apart from every other control of the wizard.
    return lf;
}

void CPageTitleFont::Apply(const Wnd& page, const std::vector<int>& ids) {
    if (!font.handle()) {
        LOGFONTA base;
        if (!GetFontInfo(page.getFont(), &base)) GetFontInfo(defaultGuiFont(), &base);
        if (!font.createIndirect(Derive(base))) return;
    }
    for (int id : ids) {
        HWND label = page.getDlgItem(id);
        if (label && windowFont(label) != font.handle())
            SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font.handle()), TRUE);
    }
}
