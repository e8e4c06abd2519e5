// The wizard's progress bar: a progress control that paints itself through an off-screen
// bitmap, its filled part a colour gradient, with an optional text (a percentage, the position
// or the window text) over it in one colour over the filled part and another over the rest.
// Workers drive it only with messages (PBM_SETPOS, WM_SETTEXT through SetText), so its state
// changes on its own thread.
#pragma once
#include <string>
#include <vector>

#include "ui/gdi.h"
#include "ui/wnd.h"

// A drawing surface for one paint: a bitmap the size of the area painted, copied to the
// context it was made over when it goes.
class COffscreenDC : public ui::DC {
public:
    // rect null: the clip box of dc. copyFirst: start from what dc shows there.
    explicit COffscreenDC(ui::DC* dc, const ui::RECT* rect = nullptr, bool copyFirst = false);
    ~COffscreenDC() override;
    COffscreenDC(const COffscreenDC&) = delete;
    COffscreenDC& operator=(const COffscreenDC&) = delete;

private:
    ui::DC* target_;
    ui::RECT rect_;
    ui::Bitmap bitmap_;
};

class CGradientProgressCtrl : public ui::ProgressBar {
public:
    // Style bits the control reads besides the standard ones.
    static constexpr ui::DWORD TextPercent = 0x0100;
    static constexpr ui::DWORD TextPosition = 0x0200;
    static constexpr ui::DWORD TextWindow = 0x0300;
    static constexpr ui::DWORD TextMask = 0x0300;
    static constexpr ui::DWORD TextInsideOnly = 0x1000;
    static constexpr ui::DWORD GradientOnBar = 0x2000;
    static constexpr ui::DWORD Reversed = 0x4000;
    static constexpr ui::DWORD Snake = 0x8000;

    CGradientProgressCtrl();

    // A null or empty text, or mode 0, clears both. The mode replaces the text-mode bits; the
    // text becomes the window text. Callable from any thread (it sends messages).
    void SetText(const char* text, ui::DWORD mode);
    void SetGradientColors(ui::COLORREF first, ui::COLORREF second);
    void SetGradientColors(int count, const ui::COLORREF* colors);
    // background CLR_NONE: the same as bar.
    void SetTextColors(ui::COLORREF bar, ui::COLORREF background = ui::CLR_NONE);
    void SetBackgroundColor(ui::COLORREF color) { backgroundColor = color; }
    // Style 0x2000: the gradient spans the filled part only.
    void SetGradientOnBar(bool on);
    // Brushes the caller keeps alive; null returns to the colours.
    void SetBarBrush(const ui::Brush* brush) { barBrush = brush; }

    const std::vector<ui::COLORREF>& GetGradientColors() const { return gradientColors; }
    ui::COLORREF GetBackgroundColor() const { return backgroundColor; }
    ui::COLORREF GetBarTextColor() const { return barTextColor; }
    ui::COLORREF GetBackgroundTextColor() const { return backgroundTextColor; }
    int GetSnakeTail() const { return snakeTail; }
    int GetStep() const { return step; }

protected:
    // What the drawing operations draw on and with.
    struct PaintInfo {
        ui::DC* dc;
        ui::DWORD style;
        ui::RECT inner;
        int position;
        int lower;
        int upper;
    };
    // Pixels along the bar from its filling edge.
    struct Range {
        int start;
        int end;
    };

    ui::LRESULT windowProc(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) override;

    virtual void DrawGradient(const PaintInfo& info, Range gradient, Range filled);
    virtual void DrawBand(const PaintInfo& info, Range band, Range visible, ui::COLORREF from, ui::COLORREF to);
    virtual void DrawBarText(const PaintInfo& info, Range whole, Range filled);
    virtual void DrawClippedText(const PaintInfo& info, Range range, const std::string& text, ui::POINT origin);
    // Snake mode only: moves the snake and answers the previous position through previous.
    virtual bool AdvanceSnake(ui::LRESULT* previous, int value, bool relative);

    // The rectangle of a range inside the inner rectangle, by the bar's direction.
    static ui::RECT RangeRect(const PaintInfo& info, Range range);

private:
    void OnPaint();

    std::vector<ui::COLORREF> gradientColors;
    const ui::Brush* barBrush = nullptr;
    ui::COLORREF backgroundColor;
    const ui::Brush* backgroundBrush = nullptr;
    ui::COLORREF barTextColor;
    ui::COLORREF backgroundTextColor;
    int snakeTail = 0;
    int snakeLength = 40;
    int step = 10;
    ui::RECT margins;
};

// The text the control shows for a text mode, the window text and a value: in the window-text
// mode the text as it is; otherwise the text (or "%d%%", "%d" when it is empty) with each %d
// replaced by the value and each %% by %, every other character kept as written.
std::string progressBarText(ui::DWORD mode, const std::string& windowText, int value);
