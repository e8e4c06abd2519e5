// Painting through cairo: device contexts, fonts noted with the texts they drew, image lists,
// and the capture of a window with its children as an image and a PNG.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "UiTestSupport.hpp"
#include "ui/gdi.h"
#include "ui/resources.h"
#include "ui/wnd.h"

using namespace ui;
using namespace ui::test;

namespace {

constexpr int paintDialog = 9101;
constexpr int stripBitmap = 9147;

void registerResources() {
    DialogTemplate d;
    d.id = paintDialog;
    d.caption = "Paint";
    d.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE;
    d.cx = 120;
    d.cy = 80;
    d.controls = {
        {1002, "Static", "", SS_WHITERECT | WS_VISIBLE, 10, 10, 40, 20},
        {1001, "Static", "Hello", SS_CENTER | WS_VISIBLE, 60, 10, 50, 20},
        {1003, "SysListView32", "", LVS_REPORT | LVS_NOCOLUMNHEADER | WS_VISIBLE, 10, 40, 100, 30, WS_EX_CLIENTEDGE},
    };
    resources::addDialog(d);
    // Two 16 x 16 images: red with a light grey (mask) corner, and blue.
    resources::addBitmap(stripBitmap, 32, 16, [](Bitmap& b) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x)
                b.setPixel(x, y, x < 16 ? (x < 4 && y < 4 ? RGB(192, 192, 192) : RGB(255, 0, 0)) : RGB(0, 0, 255));
    });
}

bool isPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char head[8] = {};
    in.read(head, 8);
    return in && std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0;
}

class PaintTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        registerResources();
    }
};

} // namespace

TEST_F(PaintTest, CaptureComposesTheWindowWithItsChildren) {
    HWND d = CreateDialogParamA(paintDialog, nullptr, nullptr, 0);
    ASSERT_TRUE(d);
    Bitmap image;
    ASSERT_TRUE(captureWindow(d, &image));
    RECT in{3, 21, 3, 3};   // border and caption of a modal frame
    EXPECT_EQ(dluX(120) + in.left + in.right, image.width());
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), image.pixel(image.width() / 2, 10));
    // The white rectangle (10, 10)-(50, 30) in dialog units, and the plain dialog beside it.
    EXPECT_EQ(RGB(255, 255, 255), image.pixel(in.left + dluX(30), in.top + dluY(20)));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), image.pixel(in.left + 2, in.top + 2));
    std::string path = std::string(UI_TEST_DIR) + "/paint-dialog.png";
    ASSERT_TRUE(saveWindowPng(d, path));
    EXPECT_TRUE(isPng(path));
    DestroyWindow(d);
}

TEST_F(PaintTest, TextsAreNotedWithTheFontTheyWereDrawnIn) {
    HWND d = CreateDialogParamA(paintDialog, nullptr, nullptr, 0);
    HWND caption = GetDlgItem(d, 1001);
    Bitmap image;
    captureWindow(d, &image);
    auto texts = paintedText(caption);
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ("Hello", texts[0].text);
    EXPECT_STREQ("MS Sans Serif", texts[0].font.lfFaceName);

    LOGFONTA big;
    big.lfHeight = -25;
    big.lfWeight = FW_NORMAL;
    big.lfOutPrecision = OUT_STROKE_PRECIS;
    big.lfPitchAndFamily = 0x14;
    std::strcpy(big.lfFaceName, "Times New Roman");
    Font font;
    font.createIndirect(big);
    SendMessageA(caption, WM_SETFONT, reinterpret_cast<WPARAM>(font.handle()), TRUE);
    driver::pump();   // the invalid caption is painted
    texts = paintedText(caption);
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(-25, texts[0].font.lfHeight);
    EXPECT_STREQ("Times New Roman", texts[0].font.lfFaceName);
    EXPECT_EQ(0x14, texts[0].font.lfPitchAndFamily);
    DestroyWindow(d);
}

TEST_F(PaintTest, ContextDrawsWithViewportOriginClipAndAlignment) {
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.create(60, 30, RGB(255, 255, 255)));
    DC dc;
    std::vector<DrawnText> log;
    dc.setTextLog(&log, POINT{100, 200});
    dc.selectBitmap(&bitmap);
    dc.fillSolidRect(RECT{0, 0, 10, 10}, RGB(0, 128, 0));
    EXPECT_EQ(RGB(0, 128, 0), bitmap.pixel(9, 9));
    EXPECT_EQ(RGB(255, 255, 255), bitmap.pixel(10, 9));
    dc.setViewportOrg(20, 0);
    dc.fillSolidRect(RECT{0, 20, 5, 25}, RGB(0, 0, 255));
    EXPECT_EQ(RGB(0, 0, 255), bitmap.pixel(20, 20));
    dc.setViewportOrg(0, 0);

    RECT clip{30, 0, 60, 30};
    dc.selectClipRect(&clip);
    dc.fillSolidRect(RECT{0, 0, 60, 30}, RGB(255, 0, 0));
    EXPECT_EQ(RGB(255, 255, 255), bitmap.pixel(29, 15)) << "outside the clip";
    EXPECT_EQ(RGB(255, 0, 0), bitmap.pixel(30, 15));
    // An ellipse inside the clip is drawn (a radio button's circle, painted in a clipped paint).
    dc.drawEllipse(RECT{40, 5, 54, 19}, RGB(0, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(RGB(0, 0, 0), bitmap.pixel(47, 12));
    dc.drawEllipse(RECT{10, 12, 24, 26}, RGB(0, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(RGB(255, 255, 255), bitmap.pixel(17, 19)) << "outside the clip";

    dc.setTextColor(RGB(0, 0, 0));
    dc.setBkMode(TRANSPARENT);
    dc.setTextAlign(TA_BOTTOM | TA_CENTER);
    dc.textOut(30, 25, "WWWWWW");
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ((POINT{130, 225}), log[0].origin);
    EXPECT_EQ((RECT{130, 200, 160, 230}), log[0].clip);
    int dark = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 60; ++x) {
            COLORREF c = bitmap.pixel(x, y);
            if (GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128 && c != RGB(0, 0, 255) &&
                c != RGB(0, 128, 0)) {
                EXPECT_GE(x, 30) << "text drawn outside the clip";
                ++dark;
            }
        }
    }
    EXPECT_GT(dark, 10) << "the text was drawn";
    SIZE extent = dc.getTextExtent("WWWWWW");
    EXPECT_GT(extent.cx, 20);
    EXPECT_GT(extent.cy, 8);
}

TEST_F(PaintTest, ImageListFromAStripWithAMaskColour) {
    ImageList list;
    ASSERT_TRUE(list.create(stripBitmap, 16, 1, RGB(192, 192, 192)));
    EXPECT_EQ(2, list.count());
    EXPECT_EQ((SIZE{16, 16}), ImageList::imageSize(list.handle()));
    Bitmap target;
    target.create(40, 20, RGB(0, 255, 0));
    DC dc;
    dc.selectBitmap(&target);
    EXPECT_TRUE(ImageList::draw(list.handle(), 0, dc, 2, 2));
    EXPECT_TRUE(ImageList::draw(list.handle(), 1, dc, 20, 2));
    EXPECT_FALSE(ImageList::draw(list.handle(), 2, dc, 0, 0));
    EXPECT_EQ(RGB(0, 255, 0), target.pixel(3, 3)) << "the mask colour is transparent";
    EXPECT_EQ(RGB(255, 0, 0), target.pixel(10, 10));
    EXPECT_EQ(RGB(0, 0, 255), target.pixel(25, 10));

    // A list row shows its image by index.
    HWND d = CreateDialogParamA(paintDialog, nullptr, nullptr, 0);
    ListView rows;
    rows.attach(GetDlgItem(d, 1003));
    rows.setImageList(list.handle(), LVSIL_SMALL);
    rows.insertColumn(0, "", LVCFMT_LEFT, 140);
    rows.insertItem(0, "archive", 1);
    EXPECT_EQ(1, rows.getItemImage(0));
    Bitmap image;
    captureWindow(rows.hwnd(), &image);
    RECT icon;
    icon.left = LVIR_ICON;
    ASSERT_TRUE(rows.getItemRect(0, &icon, LVIR_ICON));
    EXPECT_EQ(RGB(0, 0, 255), image.pixel(2 + icon.left + 8, 2 + icon.top + 8));   // inside the client edge
    DestroyWindow(d);
}

TEST_F(PaintTest, ChildrenOfAWindowShownLaterArePaintedWithIt) {
    HWND top = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, 0);
    HWND page = CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 200, 100, top, 1);
    HWND label = CreateWindowExA(0, "Static", "Classes:", WS_CHILD | WS_VISIBLE, 5, 5, 100, 20, page, 2);
    driver::pump();
    EXPECT_TRUE(paintedText(label).empty()) << "nothing of a hidden page is painted";
    ShowWindow(page, SW_SHOW);
    driver::pump();
    auto texts = paintedText(label);
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ("Classes:", texts[0].text);
    DestroyWindow(top);
}

// A text's extent is what cairo's own layout of it gives, in every face a window uses and after
// the context has drawn (its current point then elsewhere): lists fit their columns by it.
TEST_F(PaintTest, TextExtentsAreThoseOfCairosLayout) {
    struct Face {
        const char* name;
        const char* family;
        LONG height;
        LONG weight;
        BYTE italic;
    };
    const Face faces[] = {{"MS Sans Serif", "sans-serif", -11, FW_NORMAL, 0},
                          {"Times New Roman", "serif", -15, FW_BOLD, 0},
                          {"Courier New", "monospace", -13, FW_NORMAL, 1},
                          {"Tahoma", "sans-serif", -17, FW_BOLD, 1}};
    const char* texts[] = {"",
                           "W",
                           "java.util.concurrent.ConcurrentHashMap",
                           "org.example.lib03.part045.Class04511",
                           "/usr/lib/jvm/java-17-openjdk-amd64/jmods/java.base.jmod",
                           "a b  c ~!@#$%^&*()_+{}|:\"<>?`-=[]\\;',./",
                           "JDK 17 gew\xc3\xa4hlt",
                           "tab\there"};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.create(400, 40, RGB(255, 255, 255)));
    for (const Face& face : faces) {
        LOGFONTA lf{};
        lf.lfHeight = face.height;
        lf.lfWeight = face.weight;
        lf.lfItalic = face.italic;
        std::strcpy(lf.lfFaceName, face.name);
        Font font;
        ASSERT_TRUE(font.createIndirect(lf));
        cairo_select_font_face(cr, face.family, face.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                               face.weight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, -face.height);
        cairo_font_extents_t fe;
        cairo_font_extents(cr, &fe);
        DC fresh;
        fresh.createCompatibleDC(nullptr);
        fresh.selectFont(font.handle());
        DC drawn;
        drawn.selectBitmap(&bitmap);
        drawn.selectFont(font.handle());
        drawn.textOut(7, 3, "Wide text");
        for (const char* text : texts) {
            cairo_text_extents_t te;
            cairo_text_extents(cr, text, &te);
            const SIZE want{static_cast<LONG>(std::lround(te.x_advance)), static_cast<LONG>(std::lround(fe.ascent + fe.descent))};
            for (const DC* dc : {&fresh, &drawn}) {
                const SIZE got = dc->getTextExtent(text);
                EXPECT_EQ(want.cx, got.cx) << face.name << ": " << text;
                EXPECT_EQ(want.cy, got.cy) << face.name << ": " << text;
            }
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// Text broken at words keeps inside its rectangle: a word wider than the rectangle (a path) is
// broken where it reaches the edge, and no character is lost.
TEST_F(PaintTest, AWordWiderThanItsRectangleBreaksAtTheEdge) {
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.create(200, 200, RGB(255, 255, 255)));
    DC dc;
    std::vector<DrawnText> log;
    dc.setTextLog(&log, POINT{});
    dc.selectBitmap(&bitmap);
    const std::string text =
        "The JDK's classes cannot be read: /tmp/some-rather-long-folder/and/another/one/lib/modules: cut short";
    const RECT rect{0, 0, 150, 200};
    dc.drawText(text, rect, DT_WORDBREAK);
    ASSERT_GT(log.size(), 2u);
    auto squeezed = [](std::string s) {
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        return s;
    };
    std::string joined;
    for (const DrawnText& line : log) {
        EXPECT_LE(dc.getTextExtent(line.text).cx, rect.width()) << line.text;
        joined += line.text;
    }
    EXPECT_EQ(squeezed(text), squeezed(joined));
    // A rectangle narrower than a letter still shows every letter, one a line.
    log.clear();
    dc.drawText("abc", RECT{0, 0, 2, 200}, DT_WORDBREAK);
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ("a", log[0].text);
    EXPECT_EQ("c", log[2].text);
}

namespace {

// The lines of a text broken at words, by the rule measured in full: a word goes on the line when
// the line with it fits, else it starts the next; a line still too wide (a word wider than the
// rectangle) gives the longest start of whole characters that fits (one at least), ended after
// its last "/" or "\" when that keeps more than half of it, until the rest fits.
std::vector<std::string> linesByTheRule(const DC& dc, const std::string& text, int width) {
    auto fits = [&](const std::string& s) { return dc.getTextExtent(s).cx <= width; };
    auto next = [&](const std::string& s, std::size_t i) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        return i;
    };
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i <= text.size();) {
        std::size_t end = text.find_first_of(" \n", i);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(i, end - i);
        if (!current.empty() && !fits(current + " " + word)) {
            lines.push_back(current);
            current = word;
        } else {
            current = current.empty() ? word : current + " " + word;
        }
        while (current.size() > 1 && !fits(current)) {
            std::size_t cut = next(current, 0);
            for (std::size_t j = next(current, cut); j <= current.size() && fits(current.substr(0, j)); j = next(current, j))
                cut = j;
            const std::size_t slash = current.find_last_of("/\\", cut - 1);
            if (slash != std::string::npos && slash + 1 < cut && 2 * (slash + 1) > cut) cut = slash + 1;
            lines.push_back(current.substr(0, cut));
            current.erase(0, cut);
        }
        if (end < text.size() && text[end] == '\n') {
            lines.push_back(current);
            current.clear();
        }
        i = end + 1;
    }
    if (!current.empty() || lines.empty()) lines.push_back(current);
    return lines;
}

} // namespace

// drawText breaks every text where the rule measured in full breaks it, on a device context
// that only measures and on one that draws, in two fonts: words of three scripts, words longer
// than a line (paths, and words of letters of several bytes), blank lines and double blanks,
// in rectangles from narrower than a letter to wider than the text.
TEST_F(PaintTest, WordsBreakWhereTheRuleMeasuredInFullBreaksThem) {
    const std::string english =
        "The wizard writes a C++ class for each Java class you choose, with a method for each of its public "
        "methods and fields, and a skeleton for each native method it declares. Nothing is written until you "
        "press Finish; the log then says which files were written and which were left as they were.";
    const std::string german =
        "Der Assistent schreibt f\xc3\xbcr jede gew\xc3\xa4hlte Java-Klasse eine C++-Klasse mit einer Methode f\xc3\xbcr "
        "jede \xc3\xb6" "ffentliche Methode. Gr\xc3\xb6\xc3\x9f" "ere Projekte: die Donaudampfschifffahrtsgesellschafts"
        "kapit\xc3\xa4nsm\xc3\xbctze passt in keine schmale Zeile, \xc3\xa4hnlich wie \xc3\x9c" "berschriften.";
    const std::string russian =
        "\xd0\x9c\xd0\xb0\xd1\x81\xd1\x82\xd0\xb5\xd1\x80 \xd0\xbf\xd0\xb8\xd1\x88\xd0\xb5\xd1\x82 \xd0\xba\xd0\xbb"
        "\xd0\xb0\xd1\x81\xd1\x81 C++ \xd0\xb4\xd0\xbb\xd1\x8f \xd0\xba\xd0\xb0\xd0\xb6\xd0\xb4\xd0\xbe\xd0\xb3\xd0\xbe "
        "\xd0\xb2\xd1\x8b\xd0\xb1\xd1\x80\xd0\xb0\xd0\xbd\xd0\xbd\xd0\xbe\xd0\xb3\xd0\xbe \xd0\xba\xd0\xbb\xd0\xb0\xd1"
        "\x81\xd1\x81\xd0\xb0 Java, \xd0\xb0 \xd0\xb6\xd1\x83\xd1\x80\xd0\xbd\xd0\xb0\xd0\xbb \xd0\xb3\xd0\xbe\xd0\xb2"
        "\xd0\xbe\xd1\x80\xd0\xb8\xd1\x82, \xd1\x87\xd1\x82\xd0\xbe \xd0\xb1\xd1\x8b\xd0\xbb\xd0\xbe "
        "\xd0\xb7\xd0\xb0\xd0\xbf\xd0\xb8\xd1\x81\xd0\xb0\xd0\xbd\xd0\xbe.";
    std::string longPath = "/home/someone/projects";
    while (longPath.size() < 600) longPath += "/a-folder-with-a-rather-long-name";
    longPath += "/lib/modules";
    std::string longCyrillic;
    for (int k = 0; k < 120; ++k) longCyrillic += "\xd0\xb6\xd1\x8e";
    // Words of 1 to 60 letters, one or two bytes each: in a narrow rectangle most are broken
    // inside, and their last pieces fit a line or share it with the next word.
    std::string shortWords;
    for (int k = 0; k < 60; ++k) {
        const int length = 1 + k * 37 % 60;   // each of 1 to 60 once, in a mixed order
        for (int i = 0; i < length; ++i) shortWords += (i + k) % 3 == 2 ? "\xd1\x89" : (i * k) % 5 == 1 ? "W" : "i";
        shortWords += k % 4 == 3 ? "\n" : " ";
    }
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"English", english},
        {"German", german},
        {"Russian", russian},
        {"mixed scripts", english.substr(0, 60) + " " + russian.substr(0, 41) + " \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"
                          "\xe3\x81\xae\xe3\x83\x86\xe3\x82\xad\xe3\x82\xb9\xe3\x83\x88 " + german.substr(0, 70)},
        {"a long path among words", "Cannot read " + longPath + ": cut short. " + german.substr(0, 40)},
        {"a long path alone", longPath},
        {"a long Windows path", "C:\\Program Files\\Some Vendor\\jdk-17.0.15\\jre\\lib\\ext\\" + longCyrillic + ".jar"},
        {"a long word of two-byte letters", "\xd0\xb0 " + longCyrillic + " \xd0\xb1"},
        {"words of 1 to 60 letters", shortWords},
        {"blank lines and double blanks", "First line\n\nthird  line with  two blanks \n" + english.substr(0, 90) + "\n"},
        {"empty", ""},
    };
    LOGFONTA serif{};
    serif.lfHeight = -19;
    serif.lfWeight = 700;
    std::strcpy(serif.lfFaceName, "Times New Roman");
    Font bold;
    ASSERT_TRUE(bold.createIndirect(serif));
    for (HFONT font : {defaultGuiFont(), bold.handle()}) {
        for (bool drawing : {false, true}) {
            for (int width : {1, 9, 40, 100, 150, 300, 1200}) {
                for (const auto& c : cases) {
                    SCOPED_TRACE(std::string(c.what) + ", width " + std::to_string(width) + (drawing ? ", drawn" : ", measured") +
                                 (font == bold.handle() ? ", bold serif" : ""));
                    Bitmap bitmap;
                    ASSERT_TRUE(bitmap.create(64, 64, RGB(255, 255, 255)));
                    DC dc;
                    if (drawing) dc.selectBitmap(&bitmap);
                    else dc.createCompatibleDC(nullptr);
                    dc.selectFont(font);
                    std::vector<DrawnText> log;
                    dc.setTextLog(&log, POINT{});
                    const std::vector<std::string> want = linesByTheRule(dc, c.text, width);
                    const RECT rect{0, 0, width, 64};
                    const int height = dc.getTextExtent("Ag").cy;
                    const int total = dc.drawText(c.text, rect, DT_WORDBREAK);
                    ASSERT_EQ(0, total % height);
                    // Empty lines draw nothing: each drawn line is placed by its top.
                    std::vector<std::string> got(static_cast<std::size_t>(total / height));
                    for (const DrawnText& line : log) {
                        const std::size_t at = static_cast<std::size_t>(line.origin.y / height);
                        ASSERT_LT(at, got.size());
                        got[at] = line.text;
                    }
                    EXPECT_EQ(want, got);
                }
            }
        }
    }
}

// A list row draws the texts of the columns in view only: a column past the list's right edge,
// or scrolled out to the left, draws nothing.
TEST_F(PaintTest, AListDrawsOnlyTheColumnsInView) {
    HWND d = CreateDialogParamA(paintDialog, nullptr, nullptr, 0);
    HWND list = GetDlgItem(d, 1003);
    ListView view;
    view.attach(list);
    RECT client;
    GetClientRect(list, &client);
    const int width = client.width() * 2 / 3;
    for (int c = 0; c < 3; ++c) view.insertColumn(c, "Column", LVCFMT_LEFT, width);
    view.insertItem(0, "first");
    view.setItemText(0, 1, "second");
    view.setItemText(0, 2, "third");
    auto drawn = [&] {
        Bitmap image;
        captureWindow(list, &image);
        std::vector<std::string> out;
        for (const DrawnText& t : paintedText(list)) out.push_back(t.text);
        return out;
    };
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), drawn());
    SendMessageA(list, WM_HSCROLL, SB_RIGHT, 0);
    driver::pump();
    EXPECT_EQ((std::vector<std::string>{"second", "third"}), drawn());
    DestroyWindow(d);
}

// A row added below the rows in view repaints the vertical bar alone, and the list then looks
// as a whole repaint draws it: its rows as they were, the bar's thumb smaller.
TEST_F(PaintTest, ARowAddedBelowTheViewRepaintsItsBarAlone) {
    HWND d = CreateDialogParamA(paintDialog, nullptr, nullptr, 0);
    HWND list = CreateWindowExA(0, "SysListView32", "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, 0, 0,
                                150, 200, d, 1010);
    ListView view;
    view.attach(list);
    view.insertColumn(0, "Column", LVCFMT_LEFT, 80);
    for (int i = 0; i < 20; ++i) view.insertItem(i, "row " + std::to_string(i));
    Bitmap before;
    ASSERT_TRUE(captureWindow(list, &before));
    view.insertItem(20, "row 20");
    Bitmap added;
    ASSERT_TRUE(captureWindow(list, &added));
    InvalidateRect(list, nullptr, TRUE);
    Bitmap whole;
    ASSERT_TRUE(captureWindow(list, &whole));
    ASSERT_EQ(whole.width(), added.width());
    ASSERT_EQ(whole.height(), added.height());
    RECT client;
    GetClientRect(list, &client);
    int changed = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            ASSERT_EQ(whole.pixel(x, y), added.pixel(x, y)) << x << ", " << y;
            if (before.pixel(x, y) != added.pixel(x, y)) {
                ++changed;
                EXPECT_GE(x, whole.width() - 20) << "only the bar changes: " << x << ", " << y;
            }
        }
    EXPECT_GT(changed, 0) << "the thumb moved";
    DestroyWindow(d);
}

// A cell's new text repaints its row where the row is in view, and nothing where it is not; the
// list then looks as a whole repaint draws it.
TEST_F(PaintTest, ACellsNewTextRepaintsItsRowInView) {
    HWND d = CreateDialogParamA(paintDialog, nullptr, nullptr, 0);
    HWND list = CreateWindowExA(0, "SysListView32", "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 200, 150, d, 1010);
    ListView view;
    view.attach(list);
    view.insertColumn(0, "Name", LVCFMT_LEFT, 80);
    view.insertColumn(1, "Where", LVCFMT_LEFT, 80);
    for (int i = 0; i < 20; ++i) view.insertItem(i, "row " + std::to_string(i));
    auto same = [](const Bitmap& a, const Bitmap& b) {
        if (a.width() != b.width() || a.height() != b.height()) return false;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) return false;
        return true;
    };
    Bitmap before;
    ASSERT_TRUE(captureWindow(list, &before));
    struct Case {
        int row;
        bool shows;
    };
    for (const Case c : {Case{1, true}, Case{19, false}, Case{0, true}}) {
        Bitmap earlier;
        ASSERT_TRUE(captureWindow(list, &earlier));
        view.setItemText(c.row, 1, "there " + std::to_string(c.row));
        Bitmap changed;
        ASSERT_TRUE(captureWindow(list, &changed));
        InvalidateRect(list, nullptr, TRUE);
        Bitmap whole;
        ASSERT_TRUE(captureWindow(list, &whole));
        EXPECT_TRUE(same(whole, changed)) << "row " << c.row;
        EXPECT_EQ(c.shows, !same(earlier, changed)) << "row " << c.row;
    }
    std::vector<std::string> texts;
    for (const DrawnText& t : paintedText(list)) texts.push_back(t.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "there 1"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "there 19"), texts.end());
    DestroyWindow(d);
}
