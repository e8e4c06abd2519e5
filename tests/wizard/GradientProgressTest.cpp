// The wizard's progress bar, checked on the pixels and texts of its paint: gradients and their
// stripes, reversed and vertical bars, the snake, and the texts in and over the bar.
#include <gtest/gtest.h>

#include <cstring>

#include "GradientProgressCtrl.hpp"
#include "ui/gdi.h"
#include "ui/window.h"

using namespace ui;
using Bar = CGradientProgressCtrl;

namespace {

// Background colour of every bar, and so the expected pixel wherever the bar is not filled.
constexpr COLORREF back = RGB(200, 200, 200);

// Each test gets a 100 by 20 pixel bar: a progress control inside a popup holder, subclassed by
// the bar class, with a 15-pixel Times New Roman font.
class GradientProgressTest : public ::testing::Test {
protected:
    void SetUp() override { make(100, 20, 0); }
    void TearDown() override {
        DestroyWindow(holder);
        DeleteFont(font);
    }

    // Rebuilds holder and bar at a new size and style, always with PBS_SMOOTH; the font is created
    // on the first call only and shared by later bars, and TearDown deletes it once.
    void make(int cx, int cy, DWORD style) {
        if (holder) DestroyWindow(holder);
        holder = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy, nullptr, 0);
        HWND h = CreateWindowExA(0, "msctls_progress32", "", WS_CHILD | WS_VISIBLE | PBS_SMOOTH | style, 0, 0,
                                 cx, cy, holder, 1017);
        bar = std::make_unique<Bar>();
        ASSERT_TRUE(bar->subclassWindow(h));
        bar->SetBackgroundColor(back);
        LOGFONTA lf;
        lf.lfHeight = -15;
        lf.lfWeight = FW_NORMAL;
        std::strcpy(lf.lfFaceName, "Times New Roman");
        if (!font) font = CreateFontIndirectA(&lf);
        bar->setFont(font, false);
    }
    void style(DWORD add) { bar->modifyStyle(0, add); }
    // Invalidates so the capture shows a fresh paint with the current settings.
    Bitmap paint() {
        bar->invalidate();
        Bitmap image;
        captureWindow(bar->hwnd(), &image);
        return image;
    }
    std::vector<DrawnText> texts() { return paintedText(bar->hwnd()); }

    HWND holder = nullptr;
    HFONT font = nullptr;
    std::unique_ptr<Bar> bar;
};

} // namespace

// The cases show that only %d and %% are replaced in the percent and position modes, while %s, %n
// and a lone trailing % stay as written, and the window mode shows its text verbatim. With an
// empty text the percent mode shows the value with a % sign.
TEST(ProgressBarText, ModesAndFormatsAreNeverHandedToPrintf) {
    struct Case {
        DWORD mode;
        const char* text;
        int value;
        const char* shown;
    };
    const Case cases[] = {
        {Bar::TextPercent, "", 37, "37%"},
        {Bar::TextPosition, "", 42, "42"},
        {Bar::TextWindow, "Wait, generating proxies...", 0, "Wait, generating proxies..."},
        {Bar::TextWindow, "100% %s %n %d", 0, "100% %s %n %d"},
        {Bar::TextPercent, "Loaded %d%% of %s", 5, "Loaded 5% of %s"},
        {Bar::TextPosition, "%d of 7 %", 3, "3 of 7 %"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown, progressBarText(c.mode, c.text, c.value)) << c.text;
}

// Position 37 fills 37 of the 100 pixels, so the text is drawn twice: white clipped to the filled
// part 0..37 and black clipped to 37..100, changing colour where the fill ends.
TEST_F(GradientProgressTest, PercentageIsDrawnInBothColoursSplitAtTheFilledEnd) {
    bar->SetTextColors(RGB(255, 255, 255), RGB(0, 0, 0));
    bar->SetText("", Bar::TextPercent);
    EXPECT_EQ(0u, bar->getStyle() & Bar::TextMask) << "an empty text clears the mode";
    bar->SetText("x", Bar::TextPercent);
    // With the window text empty the percentage comes from the position alone.
    bar->setWindowText("");
    bar->setPos(37);
    paint();
    auto shown = texts();
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ("37%", shown[0].text);
    EXPECT_EQ(RGB(255, 255, 255), shown[0].color);
    EXPECT_EQ((RECT{0, 0, 37, 20}), shown[0].clip);
    EXPECT_EQ("37%", shown[1].text);
    EXPECT_EQ(RGB(0, 0, 0), shown[1].color);
    EXPECT_EQ((RECT{37, 0, 100, 20}), shown[1].clip);
    EXPECT_EQ(TA_BOTTOM | TA_CENTER, shown[0].align);
    EXPECT_STREQ("Times New Roman", shown[0].font.lfFaceName);
    // Centred: the bottom centre of the text box half its height below the bar's middle.
    EXPECT_EQ(50, shown[0].origin.x);
    EXPECT_GT(shown[0].origin.y, 10);
    EXPECT_LE(shown[0].origin.y, 20);
}

TEST_F(GradientProgressTest, PositionAndVerbatimTexts) {
    bar->SetText("%d", Bar::TextPosition);
    bar->setPos(42);
    paint();
    ASSERT_FALSE(texts().empty());
    EXPECT_EQ("42", texts()[0].text);

    bar->SetText("Wait, generating proxies...", Bar::TextWindow);
    EXPECT_EQ(Bar::TextWindow, bar->getStyle() & Bar::TextMask);
    paint();
    ASSERT_FALSE(texts().empty());
    EXPECT_EQ("Wait, generating proxies...", texts()[0].text);

    // A null text clears both the text mode and the window text, so nothing is drawn.
    bar->SetText(nullptr, Bar::TextWindow);
    EXPECT_EQ(0u, bar->getStyle() & Bar::TextMask);
    EXPECT_EQ("", bar->getWindowText());
    paint();
    EXPECT_TRUE(texts().empty());
}

TEST_F(GradientProgressTest, EqualColoursFillTheBarInOneColour) {
    bar->SetGradientColors(RGB(10, 20, 30), RGB(10, 20, 30));
    bar->setPos(100);
    Bitmap image = paint();
    for (int x : {0, 33, 99}) EXPECT_EQ(RGB(10, 20, 30), image.pixel(x, 10)) << x;
}

// Pixel x gets red x * 255 / 100 in integer division, such as 127 at x = 50, the same from top to
// bottom.
TEST_F(GradientProgressTest, BlackToRedOverAHundredPixelsIsAStripePerPixel) {
    bar->SetGradientColors(RGB(0, 0, 0), RGB(255, 0, 0));
    bar->setPos(100);
    Bitmap image = paint();
    for (int x = 0; x < 100; ++x) {
        ASSERT_EQ(RGB(x * 255 / 100, 0, 0), image.pixel(x, 5)) << x;
        ASSERT_EQ(image.pixel(x, 5), image.pixel(x, 19)) << "a stripe spans the bar's height";
    }
}

// Without GradientOnBar the gradient spans all 100 pixels and position 50 uncovers its first half:
// pixel 25 gets 25 * 255 / 100 = 63. With it the gradient spans the 50 filled pixels: pixel 25
// gets 127 and pixel 49 gets 249.
TEST_F(GradientProgressTest, GradientOverTheWholeBarOrOverTheFilledPart) {
    bar->SetGradientColors(RGB(0, 0, 0), RGB(255, 0, 0));
    bar->setPos(50);
    Bitmap whole = paint();
    EXPECT_EQ(RGB(25 * 255 / 100, 0, 0), whole.pixel(25, 10)) << "the filled part uncovers the whole bar's gradient";
    EXPECT_EQ(back, whole.pixel(50, 10));
    bar->SetGradientOnBar(true);
    EXPECT_TRUE(bar->getStyle() & Bar::GradientOnBar);
    Bitmap filled = paint();
    EXPECT_EQ(RGB(25 * 255 / 50, 0, 0), filled.pixel(25, 10)) << "the gradient is stretched over the filled part";
    EXPECT_EQ(RGB(49 * 255 / 50, 0, 0), filled.pixel(49, 10));
}

// Three colours make two bands of 50 pixels: pixel 49 ends the first band with blue 49 * 255 / 50
// = 249, and pixel 99, the 49th of the second band, has green 249 and blue 255 - 249 = 6.
TEST_F(GradientProgressTest, ManyColoursGetEqualBands) {
    const COLORREF colors[] = {RGB(0, 0, 0), RGB(0, 0, 255), RGB(0, 255, 0)};
    bar->SetGradientColors(3, colors);
    bar->setPos(100);
    Bitmap image = paint();
    EXPECT_EQ(RGB(0, 0, 0), image.pixel(0, 10));
    EXPECT_EQ(RGB(0, 0, 249), image.pixel(49, 10));   // 50 stripes over the first band
    EXPECT_EQ(RGB(0, 0, 255), image.pixel(50, 10));
    EXPECT_EQ(RGB(0, 249, 6), image.pixel(99, 10));
}

// Position 30 fills 30 pixels: from the right edge (70..99) when reversed, from the bottom (rows
// 70..99) when vertical, and from the top (rows 0..29) when vertical and reversed.
TEST_F(GradientProgressTest, ReversedAndVerticalBarsFillFromTheirEdge) {
    bar->SetGradientColors(RGB(0, 0, 255), RGB(0, 0, 255));
    bar->setPos(30);
    style(Bar::Reversed);
    Bitmap reversed = paint();
    EXPECT_EQ(RGB(0, 0, 255), reversed.pixel(99, 10));
    EXPECT_EQ(RGB(0, 0, 255), reversed.pixel(70, 10));
    EXPECT_EQ(back, reversed.pixel(69, 10));

    make(20, 100, PBS_VERTICAL);
    bar->SetGradientColors(RGB(0, 0, 255), RGB(0, 0, 255));
    bar->setPos(30);
    Bitmap up = paint();
    EXPECT_EQ(RGB(0, 0, 255), up.pixel(10, 99));
    EXPECT_EQ(RGB(0, 0, 255), up.pixel(10, 70));
    EXPECT_EQ(back, up.pixel(10, 69));
    style(Bar::Reversed);
    Bitmap down = paint();
    EXPECT_EQ(RGB(0, 0, 255), down.pixel(10, 0));
    EXPECT_EQ(RGB(0, 0, 255), down.pixel(10, 29));
    EXPECT_EQ(back, down.pixel(10, 30));
}

// setPos returns the old position 0; with the head at 50 and the tail at 10 the snake is 40 pixels
// long and paints pixels 10..49.
TEST_F(GradientProgressTest, SnakeRunsFromItsTailAndTurnsAtTheEnd) {
    bar->SetGradientColors(RGB(0, 128, 0), RGB(0, 128, 0));
    style(Bar::Snake);
    EXPECT_EQ(0, bar->setPos(50));
    EXPECT_EQ(10, bar->GetSnakeTail());
    Bitmap image = paint();
    EXPECT_EQ(back, image.pixel(9, 10));
    EXPECT_EQ(RGB(0, 128, 0), image.pixel(10, 10));
    EXPECT_EQ(RGB(0, 128, 0), image.pixel(49, 10));
    EXPECT_EQ(back, image.pixel(50, 10));

    // Stepping on past the end plus the snake's length turns it round.
    bar->setStep(45);
    EXPECT_EQ(50, bar->stepIt());    // 95
    bar->stepIt();                   // 140: the end plus its length; the bar stays at 100
    EXPECT_FALSE(bar->getStyle() & Bar::Reversed);
    EXPECT_EQ(100, bar->GetSnakeTail());
    bar->stepIt();                   // from 140 on to 185, past it: 185 - 140 = 45, the other way
    // Reversed, the snake is measured from the right edge: head 45 and tail 5 paint pixels 100 -
    // 95 = 5 from the right up to 100 - 45 = 55, that is 55..94.
    EXPECT_TRUE(bar->getStyle() & Bar::Reversed);
    EXPECT_EQ(45, bar->getPos());
    EXPECT_EQ(5, bar->GetSnakeTail());
    Bitmap turned = paint();
    EXPECT_EQ(back, turned.pixel(95, 10));
    EXPECT_EQ(RGB(0, 128, 0), turned.pixel(94, 10));
    EXPECT_EQ(RGB(0, 128, 0), turned.pixel(55, 10));
    EXPECT_EQ(back, turned.pixel(54, 10));
}

// A range from 5 to 5 leaves nothing to fill, and no position text is drawn either.
TEST_F(GradientProgressTest, EmptyRangeOrPositionOutsidePaintsOnlyTheBackground) {
    bar->SetText("%d", Bar::TextPosition);
    bar->setRange(5, 5);
    bar->setPos(5);
    Bitmap empty = paint();
    for (int x : {0, 50, 99}) EXPECT_EQ(back, empty.pixel(x, 10));
    EXPECT_TRUE(texts().empty());
}

// TextInsideOnly draws the text only inside the filled part and only when it fits there: the long
// text does not fit in 10 pixels, while "Go" at position 90 is drawn once, clipped to 0..90.
TEST_F(GradientProgressTest, TextInsideTheFilledPartOnlyWhenItFits) {
    bar->SetText("Wait, generating proxies...", Bar::TextWindow | Bar::TextInsideOnly);
    style(Bar::TextInsideOnly);
    bar->setPos(10);
    paint();
    EXPECT_TRUE(texts().empty()) << "does not fit in 10 pixels";
    bar->SetText("Go", Bar::TextWindow);
    bar->setPos(90);
    paint();
    auto shown = texts();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ((RECT{0, 0, 90, 20}), shown[0].clip);
    EXPECT_EQ(45, shown[0].origin.x) << "centred in the filled part";
}

// With one colour for both parts the text is drawn once over the whole bar; counting black pixels
// proves it really reaches the image.
TEST_F(GradientProgressTest, EqualTextColoursDrawTheTextOnce) {
    bar->SetTextColors(RGB(0, 0, 0));
    EXPECT_EQ(bar->GetBarTextColor(), bar->GetBackgroundTextColor());
    bar->SetText("Processing bytecode...", Bar::TextWindow);
    bar->setPos(40);
    paint();
    auto shown = texts();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ((RECT{0, 0, 100, 20}), shown[0].clip);
    Bitmap image = paint();
    int dark = 0;
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 20; ++y)
            if (image.pixel(x, y) == RGB(0, 0, 0)) ++dark;
    EXPECT_GT(dark, 20) << "the text reaches the pixels";
}

// PBM_SETBARCOLOR with a zero wParam sets both gradient colours to lParam, and otherwise lParam is
// the start and wParam the end; like CCM_SETBKCOLOR it answers CLR_DEFAULT. A bar brush then fills
// the first 50 pixels in its own colour, and pixel 60 shows the new background.
TEST_F(GradientProgressTest, MessagesForColoursAnswerTheDefault) {
    EXPECT_EQ(static_cast<LRESULT>(CLR_DEFAULT), bar->sendMessage(PBM_SETBARCOLOR, 0, RGB(1, 2, 3)));
    EXPECT_EQ((std::vector<COLORREF>{RGB(1, 2, 3), RGB(1, 2, 3)}), bar->GetGradientColors());
    bar->sendMessage(PBM_SETBARCOLOR, RGB(9, 9, 9), RGB(1, 2, 3));
    EXPECT_EQ((std::vector<COLORREF>{RGB(1, 2, 3), RGB(9, 9, 9)}), bar->GetGradientColors());
    EXPECT_EQ(static_cast<LRESULT>(CLR_DEFAULT), bar->sendMessage(CCM_SETBKCOLOR, 0, RGB(4, 5, 6)));
    EXPECT_EQ(RGB(4, 5, 6), bar->GetBackgroundColor());
    bar->setStep(7);
    EXPECT_EQ(7, bar->GetStep());
    Brush brush(RGB(250, 0, 250));
    bar->SetBarBrush(&brush);
    bar->setPos(50);
    Bitmap image = paint();
    EXPECT_EQ(RGB(250, 0, 250), image.pixel(10, 10));
    EXPECT_EQ(RGB(4, 5, 6), image.pixel(60, 10));
    bar->SetBarBrush(nullptr);
}
