// The pages' title font.
#include "PageTitleFont.hpp"

#include <cstring>

using namespace ui;

LOGFONTA CPageTitleFont::titleFont(const LOGFONTA& pageFont) {
    LOGFONTA lf = pageFont;
    lf.lfHeight = -12;
    lf.lfWidth = 0;
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = 0;
    lf.lfStrikeOut = 0;
    lf.lfOutPrecision = OUT_STROKE_PRECIS;
    lf.lfClipPrecision = CLIP_STROKE_PRECIS;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = 0x14;
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::strcpy(lf.lfFaceName, "Times New Roman");
    return lf;
}

void CPageTitleFont::apply(const Wnd& page, const std::vector<int>& ids) {
    if (!page.hwnd()) return;
    if (!font_.handle()) {
        LOGFONTA own;
        if (!GetFontInfo(page.getFont(), &own)) GetFontInfo(defaultGuiFont(), &own);
        if (!font_.createIndirect(titleFont(own))) return;
    }
    for (int id : ids) {
        HWND control = page.getDlgItem(id);
        if (control && windowFont(control) != font_.handle())
            SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.handle()), TRUE);
    }
}
