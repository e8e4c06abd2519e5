// Message boxes and common dialogs: answered by the installed responder and recorded.
#include "Internal.hpp"
#include "ui/msgbox.h"

#include <atomic>
#include <mutex>

namespace ui {
namespace {

// Gives the answers queued with the driver, else presses the default button or cancels.
class DefaultResponder final : public Responder {
public:
    // The answer comes from a queued box answer if the driver holds one; otherwise it is
    // defaultButton(type). For example, an unscripted MB_YESNO | MB_DEFBUTTON2 box answers IDNO.
    int messageBox(HWND, const std::string&, const std::string&, UINT type) override {
        int answer;
        return detail::takeBoxAnswer(&answer) ? answer : defaultButton(type);
    }
    // The return of takeFileAnswer is ignored. With nothing queued, the caller gets a
    // default-constructed FileDialogAnswer, which GetOpenFileName then adjusts.
    FileDialogAnswer openFile(const FileDialogRequest&) override {
        FileDialogAnswer answer;
        detail::takeFileAnswer(&answer);
        return answer;
    }
    FolderDialogAnswer browseFolder(const FolderDialogRequest&) override {
        FolderDialogAnswer answer;
        detail::takeFolderAnswer(&answer);
        return answer;
    }
};

DefaultResponder defaultResponder;
// current falls back to defaultResponder rather than null, because setResponder maps a null
// argument to it. That lets responder() and the dialog functions dereference current without
// checking.
std::atomic<Responder*> current{&defaultResponder};
// One mutex guards all three record vectors. Responders are always called before it is taken, so a
// responder that blocks or shows another box does not hold it.
std::mutex recordLock;
std::vector<MessageBoxRecord> records;
std::vector<FileDialogRecord> fileRecords;
std::vector<FolderDialogRecord> folderRecords;

} // namespace

// The low nibble of type picks the row, in MB_OK (0) to MB_RETRYCANCEL (5) order, and bits 8 to 11
// pick the column. For example, MB_YESNOCANCEL | MB_DEFBUTTON3 (0x203) gives row 3, column 2,
// IDCANCEL. Rows with fewer buttons repeat their last one, so MB_OKCANCEL with DEFBUTTON3 also
// yields IDCANCEL. Out-of-range values fall back to MB_OK and the first button.
int defaultButton(UINT type) {
    static const int buttons[][3] = {
        {IDOK, IDOK, IDOK},                // MB_OK
        {IDOK, IDCANCEL, IDCANCEL},        // MB_OKCANCEL
        {IDABORT, IDRETRY, IDIGNORE},      // MB_ABORTRETRYIGNORE
        {IDYES, IDNO, IDCANCEL},           // MB_YESNOCANCEL
        {IDYES, IDNO, IDNO},               // MB_YESNO
        {IDRETRY, IDCANCEL, IDCANCEL},     // MB_RETRYCANCEL
    };
    UINT kind = type & 0x000F;
    if (kind > MB_RETRYCANCEL) kind = MB_OK;
    UINT which = (type & 0x0F00) >> 8;
    if (which > 2) which = 0;
    return buttons[kind][which];
}

// A null argument reinstalls the default responder. The return value is the previously installed
// custom responder, or null when the default was active, so passing it back restores the earlier
// state.
Responder* setResponder(Responder* responder) {
    Responder* previous = current.exchange(responder ? responder : &defaultResponder);
    return previous == &defaultResponder ? nullptr : previous;
}

Responder& responder() { return *current.load(); }

// A null text becomes an empty string. The record is appended only after the responder returns, so
// it carries the answer, and concurrent boxes are recorded in the order they finish.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    std::string t = text ? text : "";
    // Win32 shows "Error" when no caption is given.
    std::string c = caption ? caption : "Error";
    int answer = current.load()->messageBox(owner, t, c, type);
    std::lock_guard<std::mutex> lock(recordLock);
    records.push_back({owner, std::move(t), std::move(c), type, answer});
    return answer;
}

// Without OFN_ALLOWMULTISELECT only the first path survives. An ok answer with no paths is turned
// into a cancel, so ok always implies at least one path. The record stores this adjusted answer,
// not the responder's raw one.
FileDialogAnswer GetOpenFileName(const FileDialogRequest& request) {
    FileDialogAnswer answer = current.load()->openFile(request);
    if (!(request.flags & OFN_ALLOWMULTISELECT) && answer.paths.size() > 1) answer.paths.resize(1);
    if (answer.ok && answer.paths.empty()) answer.ok = false;
    std::lock_guard<std::mutex> lock(recordLock);
    fileRecords.push_back({request, answer});
    return answer;
}

// Unlike GetOpenFileName, the folder answer is recorded and returned exactly as the responder gave
// it.
FolderDialogAnswer BrowseForFolder(const FolderDialogRequest& request) {
    FolderDialogAnswer answer = current.load()->browseFolder(request);
    std::lock_guard<std::mutex> lock(recordLock);
    folderRecords.push_back({request, answer});
    return answer;
}

namespace boxes {
// It returns a copy taken under the lock, so callers can inspect it while other threads keep
// recording.
std::vector<MessageBoxRecord> recorded() {
    std::lock_guard<std::mutex> lock(recordLock);
    return records;
}
void clearRecorded() {
    std::lock_guard<std::mutex> lock(recordLock);
    records.clear();
}
} // namespace boxes

namespace commonDialogs {
std::vector<FileDialogRecord> recordedFiles() {
    std::lock_guard<std::mutex> lock(recordLock);
    return fileRecords;
}
std::vector<FolderDialogRecord> recordedFolders() {
    std::lock_guard<std::mutex> lock(recordLock);
    return folderRecords;
}
// This clears both file and folder records but leaves message-box records, which
// boxes::clearRecorded handles.
void clearRecorded() {
    std::lock_guard<std::mutex> lock(recordLock);
    fileRecords.clear();
    folderRecords.clear();
}
} // namespace commonDialogs

} // namespace ui

namespace ui {
namespace {

struct BoxButton {
    int id;
    const char* text;
};

// The button order matches the columns of the defaultButton table, so the id defaultButton returns
// always names one of these buttons. The "&" marks the mnemonic letter.
std::vector<BoxButton> buttonsOf(UINT type) {
    switch (type & 0x000F) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
    }
}

// A button's text without the mnemonic's "&", as it is drawn.
std::string plain(const char* text) {
    // For example, "&Retry" becomes "Retry". Only the ampersand is dropped, and a doubled "&&"
    // loses both characters.
    std::string out;
    for (const char* c = text; *c; ++c)
        if (*c != '&') out += *c;
    return out;
}

// The box's icon at x, y (32 x 32): a red disc with a white cross for an error, a yellow one
// with "!" for a warning, a blue one with "?" or "i".
void drawIcon(DC& dc, UINT type, int x, int y) {
    // Only MB_ICONERROR takes the cross branch. Every other icon value gets a disc, yellow for
    // MB_ICONWARNING and blue otherwise, with "?" only for MB_ICONQUESTION and "i" for the rest.
    const UINT icon = type & 0x00F0;
    const RECT disc{x, y, x + 32, y + 32};
    if (icon == MB_ICONERROR) {
        dc.drawEllipse(disc, RGB(204, 0, 0), RGB(128, 0, 0));
        // Each of the 14 steps paints a 3x2 white block moved one pixel down. The first stroke
        // moves right from x+9 and the second moves left from x+20, so the blocks form the two
        // crossing diagonals.
        for (int i = 0; i < 14; ++i) {
            dc.fillSolidRect(RECT{x + 9 + i, y + 8 + i, x + 12 + i, y + 10 + i}, RGB(255, 255, 255));
            dc.fillSolidRect(RECT{x + 20 - i, y + 8 + i, x + 23 - i, y + 10 + i}, RGB(255, 255, 255));
        }
        return;
    }
    const bool warning = icon == MB_ICONWARNING;
    dc.drawEllipse(disc, warning ? RGB(255, 204, 0) : RGB(0, 80, 200), warning ? RGB(128, 96, 0) : RGB(0, 40, 100));
    // The glyph font is the default GUI font at 22 pixels, bold. The previous font is reselected
    // afterwards so the caller's DC is left as it was.
    LOGFONTA lf;
    GetFontInfo(defaultGuiFont(), &lf);
    lf.lfHeight = -22;
    lf.lfWeight = FW_BOLD;
    Font bold;
    bold.createIndirect(lf);
    HFONT old = dc.selectFont(bold.handle());
    detail::drawTextIn(dc, icon == MB_ICONQUESTION ? "?" : warning ? "!" : "i", disc,
                       warning ? RGB(0, 0, 0) : RGB(255, 255, 255), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.selectFont(old);
}

} // namespace

// It lays the box out, builds a real frame window with Static and Button children, and captures
// it. The icon is then drawn straight into the captured image because it is not a child control.
// It returns false for a null image, a failed window creation or a failed capture.
bool paintMessageBox(const MessageBoxRecord& box, Bitmap* image) {
    if (!image) return false;
    constexpr int margin = 12;
    constexpr int iconSize = 32;
    constexpr int buttonWidth = 75;
    constexpr int buttonHeight = 23;
    constexpr int gap = 6;
    constexpr int widest = 420;
    const bool hasIcon = (box.type & 0x00F0) != 0;
    const HFONT font = defaultGuiFont();

    // The text's size as drawn: broken at blanks to at most the widest line a box takes.
    Bitmap scratch;
    // A 1x1 scratch bitmap gives the measuring DC a surface to carry the font.
    scratch.create(1, 1);
    DC measure;
    measure.selectBitmap(&scratch);
    measure.selectFont(font);
    int across = 0;
    std::size_t from = 0;
    // Using <= runs the loop once more after the last newline, so "ab\n" measures "ab" and then
    // "". An empty text is still measured once.
    while (from <= box.text.size()) {
        std::size_t end = box.text.find('\n', from);
        if (end == std::string::npos) end = box.text.size();
        across = std::max<int>(across, measure.getTextExtent(box.text.substr(from, end - from)).cx);
        from = end + 1;
    }
    // Four pixels of slack are added and the width is capped at 420. drawText's return value over
    // an effectively unbounded height then becomes the wrapped text height.
    const int textWidth = std::min(across + 4, widest);
    const int textHeight = measure.drawText(box.text, RECT{0, 0, textWidth, 100000}, DT_WORDBREAK);

    const std::vector<BoxButton> buttons = buttonsOf(box.type);
    // This is n buttons with gaps only between them. For example, three buttons give 3 * 81 - 6 =
    // 237 pixels.
    const int row = static_cast<int>(buttons.size()) * (buttonWidth + gap) - gap;
    const int textLeft = margin + (hasIcon ? iconSize + margin : 0);
    const int body = std::max(textHeight, hasIcon ? iconSize : 0);
    // The client width is whichever is wider, the icon-and-text block or the button row with a
    // margin on each side. A 237-pixel row forces at least 261.
    const int cx = std::max(textLeft + textWidth + margin, row + 2 * margin);
    const int cy = margin + body + margin + buttonHeight + margin;

    // A frame that paints only its background under the controls.
    WNDCLASSA frameClass;
    frameClass.lpfnWndProc = DefWindowProcA;
    frameClass.background = GetSysColor(COLOR_BTNFACE);
    frameClass.lpszClassName = "NuvixMessageBox";
    RegisterClassA(&frameClass);
    const DWORD style = WS_POPUP | WS_CAPTION;
    // The insets convert the wanted client size into the outer window size. They are reused below
    // to place the icon, because the capture covers the whole window including its frame.
    const RECT in = detail::nonClientInsets(style, 0);
    HWND window = CreateWindowExA(0, frameClass.lpszClassName, box.caption.c_str(), style, 0, 0,
                                  cx + in.left + in.right, cy + in.top + in.bottom, nullptr, 0);
    if (!window) return false;
    HWND text = CreateWindowExA(0, "Static", box.text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, textLeft,
                                margin + (body - textHeight) / 2, textWidth, textHeight, window, -1);
    SendMessageA(text, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const int chosen = defaultButton(box.type);
    // The button row is centred in the client width. Each button's id is its control id, and the
    // one defaultButton chooses is drawn as the default push button.
    int x = (cx - row) / 2;
    for (const BoxButton& b : buttons) {
        const DWORD kind = b.id == chosen ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        HWND button = CreateWindowExA(0, "Button", plain(b.text).c_str(), WS_CHILD | WS_VISIBLE | kind, x,
                                      cy - margin - buttonHeight, buttonWidth, buttonHeight, window, b.id);
        SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        x += buttonWidth + gap;
    }
    // The window is destroyed whether or not the capture succeeded.
    const bool ok = captureWindow(window, image);
    DestroyWindow(window);
    if (!ok) return false;
    if (hasIcon) {
        DC dc;
        dc.selectBitmap(image);
        // The icon position is shifted by the frame insets, since the image starts at the window's
        // outer corner, not its client area.
        drawIcon(dc, box.type, in.left + margin, in.top + margin + (body - iconSize) / 2);
    }
    return true;
}

} // namespace ui
