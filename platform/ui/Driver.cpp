// The input driver: simulated user input that a user could give, the queued answers for the
// responder, and scripts of actions that modal loops take when they are idle.
#include "Internal.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>

#include "ui/driver.h"
#include "ui/msgbox.h"
#include "ui/thread.h"
#include "text/utf8.h"

namespace ui {
using namespace detail;

namespace {

// One queued step. run performs it and fails by throwing; runNext then records description, a
// colon and the exception's message as a failure.
struct Action {
    std::string description;
    std::function<void()> run;
};

// Guards every queue below and failures. runNext holds it only while it takes an action off the
// queue, never while the action runs, so an action may itself queue answers, push steps or reach
// runNext again through a modal loop.
std::mutex driverLock;
// Steps run in order from the front. load appends a script only after all of its lines have
// parsed, so a script with a bad line adds nothing. A failing step clears whatever is left.
std::deque<Action> actions;
// Answers for message boxes, in the order the script gives them. takeBoxAnswer hands out one per
// box from the front.
std::deque<int> boxAnswers;
std::deque<FileDialogAnswer> fileAnswers;
std::deque<FolderDialogAnswer> folderAnswers;
// Messages from failed steps and from noteDriverError. They accumulate until clearErrors or reset
// empties them.
std::vector<std::string> failures;

using driver::InputError;

// Adds no escaping, so a text that holds a quote shows it as it is. For example, quote of ab is
// "ab" with its quotes.
std::string quote(const std::string& s) { return "\"" + s + "\""; }

// True when text is pattern with each * in it standing for any run of characters.
bool matchesPattern(const std::string& text, const std::string& pattern) {
    // With no star the pattern is plain equality. Worked example: pattern "Fi*e*.txt" against
    // "File name.txt". The prefix "Fi" matches and at is 2. The piece "e" is found at 3, so at
    // becomes 4. The tail ".txt" is 4 long, 13 >= 4 + 4, and the last four characters match, so
    // the answer is true.
    std::size_t star = pattern.find('*');
    if (star == std::string::npos) return text == pattern;
    if (text.compare(0, star, pattern, 0, star) != 0) return false;
    // Each piece between stars at its first place after the last; the end must end the text.
    std::size_t at = star;
    for (;;) {
        const std::size_t from = star + 1;
        const std::size_t next = pattern.find('*', from);
        if (next == std::string::npos) {
            const std::size_t tail = pattern.size() - from;
            // The size test keeps the tail from reusing characters that earlier pieces matched.
            // Pattern "ab*b" against "ab" gives at = 2 and tail = 1, and 2 < 3 fails it, even
            // though the text ends in b.
            return text.size() >= at + tail && text.compare(text.size() - tail, tail, pattern, from, tail) == 0;
        }
        const std::size_t found = text.find(pattern.substr(from, next - from), at);
        if (found == std::string::npos) return false;
        at = found + (next - from);
        star = next;
    }
}

// Depth first, with each child placed before its own descendants. This order decides which match
// counts as first in findAny and in the hidden-window message of find.
void collect(HWND root, std::vector<HWND>& out) {
    for (HWND c : childWindows(root)) {
        out.push_back(c);
        collect(c, out);
    }
}

// Base 0 accepts decimal, 0x hexadecimal and octal with a leading 0, so "010" is 8 and "0x10" is
// 16. The whole string must be consumed, so "12a" or an empty word is refused.
bool parseNumber(const std::string& s, long long* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 0);
    if (!end || *end) return false;
    *out = v;
    return true;
}

// Searches every descendant of root, not only its direct children. A quoted target such as "OK"
// with its quotes matches each window whose text is exactly OK, case included. Any other target
// must be a number, compared with the control id after being cut to int. The word dialog is
// handled by the callers before this.
std::vector<HWND> matching(const std::string& target, HWND root) {
    std::vector<HWND> all;
    collect(root, all);
    std::vector<HWND> out;
    // A lone quote character is too short to count as text, so it falls through to the number
    // parse and is refused.
    bool byText = target.size() >= 2 && target.front() == '"' && target.back() == '"';
    long long id = 0;
    if (!byText && !parseNumber(target, &id))
        throw InputError("a target is a control id, a quoted text or dialog, not " + quote(target));
    std::string text = byText ? target.substr(1, target.size() - 2) : std::string();
    for (HWND h : all) {
        if (byText ? windowText(h) == text : GetDlgCtrlID(h) == static_cast<int>(id)) out.push_back(h);
    }
    return out;
}

HWND rootOr(HWND root) {
    // A null root means the window that GetActiveWindow answers for the calling thread at the
    // moment the action runs.
    HWND r = root ? root : GetActiveWindow();
    if (!r) throw InputError("there is no active dialog");
    return r;
}

// Any window matching the target, shown or not: only for the checks of visibility and state,
// which may ask about a hidden window. A text or a row count is read only from a window the
// user can see, as every other target is.
HWND findAny(const std::string& target, HWND root) {
    // Unlike find, several visible matches are not an error here: the first visible one in collect
    // order wins. With none visible, the first hidden one is answered.
    HWND r = rootOr(root);
    if (target == "dialog") return r;
    auto found = matching(target, r);
    for (HWND h : found)
        if (IsWindowVisible(h)) return h;
    if (found.empty()) throw InputError("no window " + target + " in " + driver::describe(r));
    return found.front();
}

void requireClass(HWND h, const char* cls, const char* what) {
    // The class name is compared without regard to case.
    if (!equalNoCase(windowClassName(h), cls)) throw InputError(driver::describe(h) + " is not " + what);
}

POINT itemPoint(HWND control, WPARAM item, LPARAM part) {
    // UIM_ITEMPOINT answers -1 when the item or part has no point to click. Otherwise it packs a
    // client point as its low and high words, which GET_X_LPARAM and GET_Y_LPARAM read back as
    // signed values.
    LRESULT r = SendMessageA(control, UIM_ITEMPOINT, item, part);
    if (r == -1) {
        throw InputError(driver::describe(control) +
                         (part == PART_CHECKBOX ? " shows no check box there" : " does not show that item"));
    }
    return POINT{GET_X_LPARAM(static_cast<std::uintptr_t>(r)), GET_Y_LPARAM(static_cast<std::uintptr_t>(r))};
}

// control_ becomes wParam 1, which selectRow uses to add to the selection. twice picks UIM_DBLCLK
// over UIM_CLICK. The screen position is set before the send, so it is in place while the control
// handles the click. lParam carries the client point as 16-bit words.
void clickAt(HWND control, POINT client, bool control_, bool twice) {
    POINT screen = client;
    ClientToScreen(control, &screen);
    setMessagePos(screen);
    SendMessageA(control, twice ? UIM_DBLCLK : UIM_CLICK, control_ ? 1 : 0,
                 MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
}

int rowCount(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

// The checks run in this order: class, reachability, range. The row is then scrolled into view,
// because itemPoint refuses items that are not shown.
void checkRow(HWND list, int row) {
    requireClass(list, "SysListView32", "a list");
    driver::checkReachable(list);
    if (row < 0 || row >= rowCount(list))
        throw InputError(driver::describe(list) + " has no row " + std::to_string(row));
    SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), 0);
}

// A null item comes from a path that itemByPath could not follow. The item is scrolled into view
// for the same reason as in checkRow.
void checkTreeItem(HWND tree, HTREEITEM item) {
    requireClass(tree, "SysTreeView32", "a tree");
    driver::checkReachable(tree);
    if (!item) throw InputError(driver::describe(tree) + " has no such item");
    SendMessageA(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
}

// --- Script parsing ------------------------------------------------------------------------
struct Token {
    std::string text;
    // Keeps a quoted "12" as text apart from a bare 12, which is a number, and a quoted "cancel"
    // apart from the word cancel.
    bool quoted = false;
};

std::vector<Token> tokenize(const std::string& line, int number) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '\\' && i < line.size()) {
                    t.text += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    t.text += c;
                }
            }
            if (!closed) throw InputError("line " + std::to_string(number) + ": a text is not closed");
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
    return out;
}

// A target as find() takes it: quoted texts keep their quotes.
std::string targetOf(const Token& t) { return t.quoted ? quote(t.text) : t.text; }

// What the window draws now: it paints where it is invalid, and its texts are those of that
// paint. Refused when it drew none.
std::vector<DrawnText> paintNow(HWND h) {
    // Only the capture's side effect is used here; the image is dropped when the function returns.
    Bitmap image;
    captureWindow(h, &image);
    std::vector<DrawnText> drawn = paintedText(h);
    if (drawn.empty()) throw InputError(driver::describe(h) + " drew no text");
    return drawn;
}

// Each text drawn whole, one after the other from the top (left to right on a line).
void expectPainted(HWND h, const std::vector<std::string>& texts) {
    std::vector<DrawnText> drawn = paintNow(h);
    // Sorting by y and then by x gives reading order. Being stable, it keeps the draw order for
    // texts that share an origin.
    std::stable_sort(drawn.begin(), drawn.end(), [](const DrawnText& a, const DrawnText& b) {
        return a.origin.y != b.origin.y ? a.origin.y < b.origin.y : a.origin.x < b.origin.x;
    });
    // The search is greedy, and at only moves forward. Drawn texts sorted as A, B, C with expected
    // B, A: B is found at 1, then A is sought from 2 and fails. Expecting the same text twice
    // needs two drawn copies of it.
    std::size_t at = 0;
    for (const std::string& text : texts) {
        while (at < drawn.size() && drawn[at].text != text) ++at;
        if (at == drawn.size()) {
            std::string all;
            for (const DrawnText& d : drawn) all += (all.empty() ? "" : ", ") + quote(d.text);
            throw InputError(driver::describe(h) + " did not draw " + quote(text) +
                             (texts.size() > 1 ? " after the texts before it" : "") + "; it drew " + all);
        }
        ++at;
    }
}

// Where a text was drawn: from its origin, as wide and high as its font makes it.
RECT drawnBox(const DrawnText& d) {
    // Rebuilds the font from the LOGFONT recorded with the text and measures the text in a memory
    // DC. The box takes the origin as its top-left corner, as one line of text.
    HFONT font = CreateFontIndirectA(&d.font);
    DC measure;
    measure.createCompatibleDC(nullptr);
    measure.selectFont(font);
    const SIZE size = measure.getTextExtent(d.text);
    DeleteFont(font);
    return RECT{d.origin.x, d.origin.y, d.origin.x + size.cx, d.origin.y + size.cy};
}

// Edges count as inside, so a box equal to r fits. For example, {0,0,10,10} fits inside
// {0,0,10,10} but not inside {0,0,9,10}.
bool inside(const RECT& box, const RECT& r) {
    return box.left >= r.left && box.top >= r.top && box.right <= r.right && box.bottom <= r.bottom;
}

// A list or tree shows its rows, not its window text: fits when each text it shows (a header, a
// cell or an item of the rows in view) is drawn in its place unshortened, and lies inside that
// place, the view and the clip it was drawn in. Answers false for other windows.
bool expectShownFits(HWND h) {
    const std::string cls = windowClassName(h);
    if (!equalNoCase(cls, "SysListView32") && !equalNoCase(cls, "SysTreeView32")) return false;
    Bitmap image;
    captureWindow(h, &image);
    ShownTexts shown;
    SendMessageA(h, UIM_SHOWNTEXTS, 0, reinterpret_cast<LPARAM>(&shown));
    const std::vector<DrawnText> drawn = paintedText(h);
    // Each place is checked in turn. First, something must have been drawn there. Second, the last
    // text drawn there must be the whole text, so a shortened copy with an ellipsis fails. Third,
    // its measured box must lie inside the place, the view and its own clip. The first place that
    // fails throws.
    for (const ShownText& text : shown.texts) {
        const DrawnText* there = nullptr;   // the last text drawn in its place
        for (const DrawnText& d : drawn)
            if (text.place.contains(d.origin)) there = &d;
        const std::string where = " (" + text.where + ")";
        if (!there) throw InputError(driver::describe(h) + " drew nothing of " + quote(text.text) + where);
        if (there->text != text.text)
            throw InputError(driver::describe(h) + " drew " + quote(there->text) + ", not all of " + quote(text.text) + where);
        const RECT box = drawnBox(*there);
        if (!inside(box, text.place) || !inside(box, shown.view) || !inside(box, there->clip))
            throw InputError(driver::describe(h) + " drew " + quote(there->text) + " past its edge" + where);
    }
    // Answering true tells expectFits the list or tree has been checked and its plain-window check
    // is skipped.
    return true;
}

// The window, painted now, shows its whole text: the lines it drew, put together, are its text
// (the spaces it broke them at aside), and each line lies inside the window and its clip.
void expectFits(HWND h) {
    if (expectShownFits(h)) return;
    const std::vector<DrawnText> drawn = paintNow(h);
    RECT client;
    GetClientRect(h, &client);
    // Drops only spaces and line feeds, so "Save the" drawn over "file" matches the text "Save
    // the\nfile": both squeeze to "Savethefile". Tabs and carriage returns still count.
    auto squeezed = [](const std::string& text) {
        std::string out;
        for (char c : text)
            if (c != ' ' && c != '\n') out += c;
        return out;
    };
    std::string lines;
    for (const DrawnText& d : drawn) {
        lines += d.text;
        const RECT box = drawnBox(d);
        // Each drawn line must fit both the client rectangle and the clip it was drawn with. The
        // first one that falls outside throws before the texts are compared.
        if (!inside(box, client) || !inside(box, d.clip))
            throw InputError(driver::describe(h) + " drew " + quote(d.text) + " past its edge");
    }
    if (squeezed(lines) != squeezed(windowText(h)))
        throw InputError(driver::describe(h) + " drew " + quote(lines) + ", not all of " + quote(windowText(h)));
}

// Names are matched in upper case, with an optional ID prefix, so yes, Yes and IDYES all give
// IDYES. Otherwise the original word is read as a number, so 6 gives 6. A word like ID7 loses its
// prefix, matches no name, and then fails the number parse.
int answerOf(const std::string& word) {
    std::string w;
    for (char c : word) w += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (w.rfind("ID", 0) == 0) w = w.substr(2);
    static const std::pair<const char*, int> names[] = {{"OK", IDOK},       {"CANCEL", IDCANCEL},
                                                         {"ABORT", IDABORT}, {"RETRY", IDRETRY},
                                                         {"IGNORE", IDIGNORE}, {"YES", IDYES},
                                                         {"NO", IDNO}};
    for (const auto& n : names)
        if (w == n.first) return n.second;
    long long v;
    if (parseNumber(word, &v)) return static_cast<int>(v);
    throw InputError("unknown answer " + quote(word));
}

// A number is taken first. Otherwise the word is one of the five names, case-sensitive, optionally
// followed by + and a number. For example, WM_USER+5 is WM_USER plus 5. A bad offset and an
// unknown name both give the same error.
std::uintptr_t messageOf(const std::string& word) {
    long long v;
    if (parseNumber(word, &v)) return static_cast<std::uintptr_t>(v);
    static const std::pair<const char*, UINT> names[] = {
        {"WM_USER", WM_USER}, {"WM_CLOSE", WM_CLOSE}, {"WM_COMMAND", WM_COMMAND},
        {"WM_PAINT", WM_PAINT}, {"WM_SETTEXT", WM_SETTEXT}};
    std::string base = word;
    long long offset = 0;
    auto plus = word.find('+');
    if (plus != std::string::npos) {
        base = word.substr(0, plus);
        if (!parseNumber(word.substr(plus + 1), &offset)) throw InputError("unknown message " + quote(word));
    }
    for (const auto& n : names)
        if (base == n.first) return n.second + static_cast<std::uintptr_t>(offset);
    throw InputError("unknown message " + quote(word));
}

// Selects items of a list, tree, tab control or combo box given as row numbers or texts.
void selectItems(HWND h, const std::vector<Token>& items) {
    // Which rule applies depends on the window's class. Lists take several items, and the first
    // one replaces the selection while the rest are added to it. Trees, tab controls and combo
    // boxes take exactly one item.
    std::string cls = windowClassName(h);
    if (equalNoCase(cls, "SysListView32")) {
        std::vector<int> rows;
        for (const auto& t : items) {
            long long v;
            // A bare number is a row index, checked later by checkRow. Anything else, including a
            // bare word such as Apple, is looked up as row text.
            int row = (!t.quoted && parseNumber(t.text, &v)) ? static_cast<int>(v) : driver::rowByText(h, t.text);
            if (row < 0) throw InputError(driver::describe(h) + " has no row " + quote(t.text));
            rows.push_back(row);
        }
        driver::selectRows(h, rows);
    } else if (equalNoCase(cls, "SysTreeView32")) {
        if (items.size() != 1) throw InputError("a tree item is selected alone");
        HTREEITEM item = driver::itemByPath(h, items[0].text);
        if (!item) throw InputError(driver::describe(h) + " has no item " + quote(items[0].text));
        driver::selectItem(h, item);
    } else if (equalNoCase(cls, "SysTabControl32")) {
        if (items.size() != 1) throw InputError("a tab is selected alone");
        long long v;
        // tabByText throws by itself when no tab has the text. A number out of range is refused by
        // selectTab.
        int index = (!items[0].quoted && parseNumber(items[0].text, &v)) ? static_cast<int>(v)
                                                                          : driver::tabByText(h, items[0].text);
        driver::selectTab(h, index);
    } else if (equalNoCase(cls, "ComboBox")) {
        if (items.size() != 1) throw InputError("a combo box entry is selected alone");
        long long v;
        int index = (!items[0].quoted && parseNumber(items[0].text, &v)) ? static_cast<int>(v)
                                                                          : driver::comboItemByText(h, items[0].text);
        driver::chooseComboItem(h, index);
    } else {
        throw InputError(driver::describe(h) + " has nothing to select");
    }
}

// Finds a list row or tree item for toggle, double-click and expect top; answers a row (list)
// or item.
std::uintptr_t itemOf(HWND h, const Token& t) {
    // A tree item is always a path of texts separated by >, whether quoted or not. A list token
    // follows the row rule of selectItems. The result holds either a row or a handle, and the
    // caller tells which from the class.
    if (equalNoCase(windowClassName(h), "SysTreeView32")) {
        HTREEITEM item = driver::itemByPath(h, t.text);
        if (!item) throw InputError(driver::describe(h) + " has no item " + quote(t.text));
        return reinterpret_cast<std::uintptr_t>(item);
    }
    long long v;
    int row = (!t.quoted && parseNumber(t.text, &v)) ? static_cast<int>(v) : driver::rowByText(h, t.text);
    if (row < 0) throw InputError(driver::describe(h) + " has no row " + quote(t.text));
    return static_cast<std::uintptr_t>(row);
}

// Checks the words now and captures targets as strings. Windows are looked up only when the action
// runs, so a script can name controls of a dialog that a step before it opens. Expects t to be
// non-empty, which load ensures by skipping lines that actionText finds blank.
Action parseLine(const std::vector<Token>& t, const std::string& line, int number) {
    auto fail = [&](const std::string& why) -> InputError {
        return InputError("line " + std::to_string(number) + ": " + why);
    };
    // n counts the verb too, so need(3) means the verb and two more words. Words past those a verb
    // reads are ignored.
    auto need = [&](std::size_t n) {
        if (t.size() < n) throw fail("\"" + t[0].text + "\" needs more words");
    };
    const std::string& verb = t[0].text;
    Action a;
    a.description = "line " + std::to_string(number) + " (" + line + ")";
    if (verb == "click") {
        need(2);
        std::string target = targetOf(t[1]);
        // find wants exactly one visible match, so a second visible control with the same text
        // makes the click fail when it runs.
        a.run = [target] { driver::click(driver::find(target)); };
    } else if (verb == "check" || verb == "uncheck") {
        need(2);
        std::string target = targetOf(t[1]);
        bool on = verb == "check";
        a.run = [target, on] { driver::setChecked(driver::find(target), on); };
    } else if (verb == "type") {
        need(3);
        std::string target = targetOf(t[1]);
        std::string text = t[2].text;
        a.run = [target, text] { driver::type(driver::find(target), text); };
    } else if (verb == "enter") {
        // Acts on whatever dialog is active when the step runs, with no target word.
        a.run = [] { driver::pressEnter(); };
    } else if (verb == "escape") {
        a.run = [] { driver::pressEscape(); };
    } else if (verb == "select") {
        need(3);
        std::string target = targetOf(t[1]);
        // The tokens are copied, not their texts, so selectItems can still tell quoted texts from
        // row numbers.
        std::vector<Token> items(t.begin() + 2, t.end());
        a.run = [target, items] { selectItems(driver::find(target), items); };
    } else if (verb == "toggle" || verb == "double-click") {
        need(3);
        std::string target = targetOf(t[1]);
        Token item = t[2];
        bool toggle = verb == "toggle";
        // The class is read when the action runs, because the target was only a string at parse
        // time.
        a.run = [target, item, toggle] {
            HWND h = driver::find(target);
            std::uintptr_t which = itemOf(h, item);
            bool tree = equalNoCase(windowClassName(h), "SysTreeView32");
            if (tree && toggle) driver::toggleItem(h, reinterpret_cast<HTREEITEM>(which));
            else if (tree) driver::doubleClickItem(h, reinterpret_cast<HTREEITEM>(which));
            else if (toggle) driver::toggleRow(h, static_cast<int>(which));
            else driver::doubleClickRow(h, static_cast<int>(which));
        };
    } else if (verb == "scroll") {
        need(3);
        std::string target = targetOf(t[1]);
        static const struct {
            const char* word;
            int bar;
            WORD request;
        } wheres[] = {{"up", SB_VERT, SB_LINEUP},        {"down", SB_VERT, SB_LINEDOWN},
                      {"pageup", SB_VERT, SB_PAGEUP},    {"pagedown", SB_VERT, SB_PAGEDOWN},
                      {"top", SB_VERT, SB_TOP},          {"bottom", SB_VERT, SB_BOTTOM},
                      {"left", SB_HORZ, SB_LINELEFT},    {"right", SB_HORZ, SB_LINERIGHT},
                      {"pageleft", SB_HORZ, SB_PAGELEFT}, {"pageright", SB_HORZ, SB_PAGERIGHT}};
        // The words in the table are distinct, so at most one entry matches. bar stays -1 for an
        // unknown word.
        int bar = -1;
        WORD request = 0;
        for (const auto& w : wheres)
            if (t[2].text == w.word) {
                bar = w.bar;
                request = w.request;
            }
        if (bar < 0) throw fail("unknown way to scroll " + quote(t[2].text));
        long long times = 1;
        // The count is optional and defaults to 1. When given it must parse as a number of at
        // least 1, so a count of 0 or a word is refused.
        if (t.size() > 3 && (!parseNumber(t[3].text, &times) || times < 1)) throw fail("a scroll count is a number from 1");
        a.run = [target, bar, request, times] { driver::scroll(driver::find(target), bar, request, static_cast<int>(times)); };
    } else if (verb == "key") {
        need(3);
        std::string target = targetOf(t[1]);
        static const std::pair<const char*, int> keys[] = {{"up", VK_UP},       {"down", VK_DOWN},  {"pageup", VK_PRIOR},
                                                           {"pagedown", VK_NEXT}, {"home", VK_HOME}, {"end", VK_END},
                                                           {"left", VK_LEFT},   {"right", VK_RIGHT}};
        int key = 0;
        for (const auto& k : keys)
            if (t[2].text == k.first) key = k.second;
        if (!key) throw fail("unknown key " + quote(t[2].text));
        // Only a WM_KEYDOWN is sent, after focusing the control. No key-up and no character
        // message follow.
        a.run = [target, key] { driver::pressKey(driver::find(target), key); };
    } else if (verb == "answer") {
        need(2);
        int answer = answerOf(t[1].text);
        // The answer is queued only when this step runs, so it serves a box opened by a later
        // step, not by one that ran before it.
        a.run = [answer] { driver::answerNextBox(answer); };
    } else if (verb == "file" || verb == "folder") {
        need(2);
        // Only the bare word cancel cancels, and any words after it are ignored. A quoted "cancel"
        // is a path by that name. Otherwise every word must be a quoted path: file "a.txt" "b.txt"
        // answers two paths.
        bool cancel = !t[1].quoted && t[1].text == "cancel";
        std::vector<std::string> paths;
        for (std::size_t i = 1; i < t.size() && !cancel; ++i) {
            if (!t[i].quoted) throw fail("paths are written in quotes");
            paths.push_back(t[i].text);
        }
        if (verb == "folder" && paths.size() > 1) throw fail("a folder dialog answers one folder");
        if (verb == "file") {
            a.run = [cancel, paths] { driver::answerNextFileDialog(FileDialogAnswer{!cancel, paths}); };
        } else {
            // A cancelled folder answer carries an empty path.
            std::string path = paths.empty() ? std::string() : paths.front();
            a.run = [cancel, path] { driver::answerNextFolderDialog(FolderDialogAnswer{!cancel, path}); };
        }
    } else if (verb == "wait") {
        a.run = [] { driver::waitForWorkers(); };
    } else if (verb == "send" || verb == "post") {
        need(3);
        std::string target = targetOf(t[1]);
        UINT message = static_cast<UINT>(messageOf(t[2].text));
        long long w = 0;
        long long l = 0;
        // wParam and lParam are optional and default to 0. They take any form that parseNumber
        // reads, such as 0x10.
        if (t.size() > 3 && !parseNumber(t[3].text, &w)) throw fail("wParam is a number");
        if (t.size() > 4 && !parseNumber(t[4].text, &l)) throw fail("lParam is a number");
        bool post = verb == "post";
        a.run = [target, message, w, l, post] {
            // findAny lets a hidden window receive the message. send waits for the handler to
            // return, while post only queues the message for a later pump.
            HWND h = findAny(target, nullptr);
            if (post)
                PostMessageA(h, message, static_cast<WPARAM>(w), static_cast<LPARAM>(l));
            else
                SendMessageA(h, message, static_cast<WPARAM>(w), static_cast<LPARAM>(l));
        };
    } else if (verb == "expect") {
        need(3);
        const std::string& what = t[1].text;
        if (what == "box") {
            std::string text = t[2].text;
            a.run = [text] {
                auto shown = boxes::recorded();
                // Only the most recent box recorded is compared, and its text must match exactly.
                if (shown.empty()) throw InputError("no message box was shown; expected " + quote(text));
                if (shown.back().text != text)
                    throw InputError("the last message box said " + quote(shown.back().text) + ", not " + quote(text));
            };
        } else if (what == "text") {
            need(4);
            std::string target = targetOf(t[2]);
            // "like": the text has the pattern's shape, each * standing for any text (a part
            // the window may shorten to fit, say).
            const bool like = !t[3].quoted && t[3].text == "like";
            if (like) need(5);
            std::string text = t[like ? 4 : 3].text;
            a.run = [target, text, like] {
                HWND h = driver::find(target, nullptr);
                std::string now = windowText(h);
                if (like ? !matchesPattern(now, text) : now != text)
                    throw InputError(driver::describe(h) + " shows " + quote(now) + ", not " + (like ? "like " : "") +
                                     quote(text));
            };
        } else if (what == "rows") {
            need(4);
            std::string target = targetOf(t[2]);
            long long n;
            // The count is read at parse time, so a bad number fails loading rather than running.
            if (!parseNumber(t[3].text, &n)) throw fail("a row count is a number");
            a.run = [target, n] {
                HWND h = driver::find(target, nullptr);
                int now = rowCount(h);
                if (now != n) throw InputError(driver::describe(h) + " has " + std::to_string(now) + " rows, not " + std::to_string(n));
            };
        } else if (what == "top") {
            need(4);
            std::string target = targetOf(t[2]);
            Token item = t[3];
            a.run = [target, item] {
                HWND h = driver::find(target, nullptr);
                if (equalNoCase(windowClassName(h), "SysTreeView32")) {
                    HTREEITEM want = reinterpret_cast<HTREEITEM>(itemOf(h, item));
                    // For a tree the first visible item handle must be the wanted one. For a list
                    // the top index must equal the wanted row.
                    auto first = reinterpret_cast<HTREEITEM>(SendMessageA(h, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
                    if (first != want) {
                        TreeView tree;
                        tree.attach(h);
                        throw InputError(driver::describe(h) + " shows " + quote(first ? tree.getItemText(first) : "") +
                                         " first, not " + quote(item.text));
                    }
                    return;
                }
                requireClass(h, "SysListView32", "a list or tree");
                int want = static_cast<int>(itemOf(h, item));
                int top = static_cast<int>(SendMessageA(h, LVM_GETTOPINDEX, 0, 0));
                if (top != want)
                    throw InputError(driver::describe(h) + " shows row " + std::to_string(top) + " first, not " + quote(item.text));
            };
        } else if (what == "scrollbar") {
            need(4);
            std::string target = targetOf(t[2]);
            std::string which = t[3].text;
            if (which != "vertical" && which != "horizontal" && which != "both" && which != "none")
                throw fail("a scroll bar is vertical, horizontal, both or none");
            a.run = [target, which] {
                HWND h = driver::find(target, nullptr);
                SCROLLINFO info;
                bool v = GetScrollInfo(h, SB_VERT, &info) != FALSE;
                bool hz = GetScrollInfo(h, SB_HORZ, &info) != FALSE;
                // The state is derived from which bars GetScrollInfo reports: both bars give
                // "both", only the vertical gives "vertical", and so on. It must equal the
                // scripted word.
                std::string now = v && hz ? "both" : v ? "vertical" : hz ? "horizontal" : "none";
                if (now != which) throw InputError(driver::describe(h) + " shows scroll bars " + now + ", not " + which);
            };
        } else if (what == "painted") {
            need(4);
            std::string target = targetOf(t[2]);
            std::vector<std::string> texts;
            // need(4) ensures at least one text. The texts must appear in the order given, as
            // expectPainted checks.
            for (std::size_t i = 3; i < t.size(); ++i) texts.push_back(t[i].text);
            a.run = [target, texts] { expectPainted(driver::find(target, nullptr), texts); };
        } else if (what == "fits") {
            need(3);
            std::string target = targetOf(t[2]);
            a.run = [target] { expectFits(driver::find(target, nullptr)); };
        } else if (what == "font") {
            need(4);
            std::string target = targetOf(t[2]);
            std::string face = t[3].text;
            a.run = [target, face] {
                HWND h = driver::find(target, nullptr);
                // Every text the window draws must use exactly this face name, case included. The
                // first text in another face throws.
                for (const DrawnText& drawn : paintNow(h))
                    if (drawn.font.lfFaceName != face)
                        throw InputError(driver::describe(h) + " drew " + quote(drawn.text) + " in " +
                                         quote(drawn.font.lfFaceName) + ", not " + quote(face));
            };
        } else if (what == "enabled" || what == "disabled" || what == "checked" || what == "unchecked" ||
                   what == "visible" || what == "hidden") {
            // need(3) above already ensures t[2]. Unlike the other checks these use findAny, so a
            // hidden window can be asked whether it is hidden.
            std::string target = targetOf(t[2]);
            std::string state = what;
            a.run = [target, state] {
                HWND h = findAny(target, nullptr);
                bool ok;
                if (state == "enabled" || state == "disabled")
                    ok = reachableEnabled(h) == (state == "enabled");
                else if (state == "visible" || state == "hidden")
                    ok = (IsWindowVisible(h) != FALSE) == (state == "visible");
                else
                    ok = (SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED) == (state == "checked");
                if (!ok) throw InputError(driver::describe(h) + " is not " + state);
            };
        } else {
            throw fail("unknown expectation " + quote(what));
        }
    } else if (verb == "save") {
        need(3);
        std::string target = targetOf(t[1]);
        std::string path = t[2].text;
        a.run = [target, path] {
            HWND h = findAny(target, nullptr);
            // findAny lets a hidden window be saved. A false answer from saveWindowPng becomes a
            // failure that names the window and the path.
            if (!saveWindowPng(h, path)) throw InputError("cannot save " + driver::describe(h) + " as " + quote(path));
        };
    } else {
        throw fail("unknown action " + quote(verb));
    }
    return a;
}

} // namespace

namespace detail {

// Returns at the first case that applies. If an action is pending, it runs and the loop is told it
// acted. If none is pending but workers are running, it says to wait, since their results may
// still need answers. Otherwise it records a failure naming the dialog and answers NoInput.
Idle driverIdle(HWND dialog) {
    if (driver::runNext()) return Idle::Acted;
    if (runningWorkers() > 0) return Idle::Wait;
    noteDriverError("no input for " + driver::describe(dialog) + "; it was closed");
    return Idle::NoInput;
}

void noteDriverError(const std::string& error) {
    std::lock_guard<std::mutex> lock(driverLock);
    failures.push_back(error);
}

// The oldest answer goes first. When the queue is empty this answers false and leaves *answer
// untouched, as do the file and folder versions below.
bool takeBoxAnswer(int* answer) {
    std::lock_guard<std::mutex> lock(driverLock);
    if (boxAnswers.empty()) return false;
    *answer = boxAnswers.front();
    boxAnswers.pop_front();
    return true;
}

bool takeFileAnswer(FileDialogAnswer* answer) {
    std::lock_guard<std::mutex> lock(driverLock);
    if (fileAnswers.empty()) return false;
    *answer = fileAnswers.front();
    fileAnswers.pop_front();
    return true;
}

bool takeFolderAnswer(FolderDialogAnswer* answer) {
    std::lock_guard<std::mutex> lock(driverLock);
    if (folderAnswers.empty()) return false;
    *answer = folderAnswers.front();
    folderAnswers.pop_front();
    return true;
}

} // namespace detail

namespace driver {

// Used in every error message. A destroyed handle is described as such instead of being queried.
// Class #32770 shows as dialog "Open", and other windows as class, id and any text, such as Button
// 1 "OK".
std::string describe(HWND window) {
    if (!IsWindow(window)) return "a window that no longer exists";
    std::string cls = windowClassName(window);
    std::string text = windowText(window);
    if (cls == "#32770") return "dialog " + quote(text);
    return cls + " " + std::to_string(GetDlgCtrlID(window)) + (text.empty() ? "" : " " + quote(text));
}

// Stricter than findAny. It wants exactly one visible match; several visible matches are an error,
// and hidden-only matches report the first one as hidden. The word dialog answers the root without
// checking it.
HWND find(const std::string& target, HWND root) {
    HWND r = rootOr(root);
    if (target == "dialog") return r;
    auto found = matching(target, r);
    std::vector<HWND> shown;
    for (HWND h : found)
        if (IsWindowVisible(h)) shown.push_back(h);
    if (shown.size() == 1) return shown.front();
    if (shown.size() > 1) throw InputError("several windows " + target + " are shown in " + describe(r));
    if (!found.empty()) throw InputError(describe(found.front()) + " is hidden");
    throw InputError("no window " + target + " in " + describe(r));
}

// Walks from the window up through every ancestor and reports the innermost one that fails. At
// each level hidden is checked before disabled. The WS_VISIBLE bit is read level by level, so the
// message can name the hidden ancestor itself.
void checkReachable(HWND window) {
    if (!IsWindow(window)) throw InputError("the window no longer exists");
    for (HWND h = window; h; h = parentOf(h)) {
        bool own = h == window;
        if (!(GetWindowLongPtrA(h, GWL_STYLE) & WS_VISIBLE))
            throw InputError(describe(window) + " is hidden" + (own ? "" : " (inside hidden " + describe(h) + ")"));
        if (!IsWindowEnabled(h))
            throw InputError(describe(window) + " is disabled" + (own ? "" : " (inside disabled " + describe(h) + ")"));
    }
}

void click(HWND button) {
    checkReachable(button);
    requireClass(button, "Button", "a button");
    SendMessageA(button, BM_CLICK, 0, 0);
}

// Clicks only when the state differs, so checking a box that is already checked sends nothing. An
// indeterminate box reads as unchecked, so checking it sends one click.
void setChecked(HWND button, bool checked) {
    checkReachable(button);
    requireClass(button, "Button", "a button");
    bool now = SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (now != checked) SendMessageA(button, BM_CLICK, 0, 0);
}

void type(HWND edit, const std::string& text) {
    checkReachable(edit);
    requireClass(edit, "Edit", "an edit");
    if (GetWindowLongPtrA(edit, GWL_STYLE) & ES_READONLY) throw InputError(describe(edit) + " is read-only");
    // The pointer is only valid while the message is being handled. That suffices because
    // SendMessageA returns only after the handler does.
    SendMessageA(edit, UIM_TYPE, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void pressEnter(HWND dialog) {
    HWND d = rootOr(dialog);
    checkReachable(d);
    LRESULT def = SendMessageA(d, DM_GETDEFID, 0, 0);
    // Uses the dialog's default button id when DM_GETDEFID reports one, and IDOK otherwise. If the
    // dialog has no button with that id, the command is still sent, with a null lParam, after
    // checking only the dialog.
    int id = HIWORD(static_cast<std::uintptr_t>(def)) == DC_HASDEFID ? LOWORD(static_cast<std::uintptr_t>(def)) : IDOK;
    HWND button = GetDlgItem(d, id);
    if (button) checkReachable(button);
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void pressEscape(HWND dialog) {
    HWND d = rootOr(dialog);
    checkReachable(d);
    HWND button = GetDlgItem(d, IDCANCEL);
    if (button) checkReachable(button);
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void selectRow(HWND list, int row, bool addToSelection) {
    checkRow(list, row);
    clickAt(list, itemPoint(list, static_cast<WPARAM>(row), PART_LABEL), addToSelection, false);
}

// The first row replaces the selection and the rest are added, as with control-clicks. An empty
// list of rows does nothing.
void selectRows(HWND list, const std::vector<int>& rows) {
    bool first = true;
    for (int row : rows) {
        selectRow(list, row, !first);
        first = false;
    }
}

void toggleRow(HWND list, int row) {
    checkRow(list, row);
    // itemPoint throws when the row shows no check box, so toggling a list without check boxes
    // fails there.
    clickAt(list, itemPoint(list, static_cast<WPARAM>(row), PART_CHECKBOX), false, false);
}

void doubleClickRow(HWND list, int row) {
    checkRow(list, row);
    clickAt(list, itemPoint(list, static_cast<WPARAM>(row), PART_LABEL), false, true);
}

int rowByText(HWND list, const std::string& text) {
    // The list finds the rows whose text differs at most in case; the first with this very text
    // is the row.
    LVFINDINFOA find;
    find.flags = LVFI_STRING;
    find.psz = text.c_str();
    auto after = [&](int row) {
        return static_cast<int>(SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&find)));
    };
    // Each find answers a later row, or the search is over (a window that is no list answers 0).
    for (int previous = -1, i = after(-1); i > previous; previous = i, i = after(i)) {
        char buffer[1024] = {};
        LVITEMA item;
        item.pszText = buffer;
        // Texts longer than the buffer come back cut short, so they never equal the wanted text.
        item.cchTextMax = sizeof buffer;
        SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        if (text == buffer) return i;
    }
    return -1;
}

void scroll(HWND control, int bar, WORD request, int times) {
    checkReachable(control);
    std::string cls = windowClassName(control);
    // Only lists, trees and multi-line edits scroll. The requested bar must be shown, and each
    // repeat sends one scroll message with the request in its low word.
    if (!equalNoCase(cls, "SysListView32") && !equalNoCase(cls, "SysTreeView32") &&
        !(equalNoCase(cls, "Edit") && (GetWindowLongPtrA(control, GWL_STYLE) & ES_MULTILINE)))
        throw InputError(describe(control) + " does not scroll");
    SCROLLINFO info;
    if (!GetScrollInfo(control, bar, &info))
        throw InputError(describe(control) + " shows no " + (bar == SB_VERT ? "vertical" : "horizontal") + " scroll bar");
    for (int i = 0; i < times; ++i)
        SendMessageA(control, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(request, 0), 0);
}

void pressKey(HWND control, int key) {
    checkReachable(control);
    SetFocus(control);
    SendMessageA(control, WM_KEYDOWN, static_cast<WPARAM>(key), 0);
}

void selectItem(HWND tree, HTREEITEM item) {
    checkTreeItem(tree, item);
    clickAt(tree, itemPoint(tree, reinterpret_cast<WPARAM>(item), PART_LABEL), false, false);
}

void toggleItem(HWND tree, HTREEITEM item) {
    checkTreeItem(tree, item);
    clickAt(tree, itemPoint(tree, reinterpret_cast<WPARAM>(item), PART_CHECKBOX), false, false);
}

void doubleClickItem(HWND tree, HTREEITEM item) {
    checkTreeItem(tree, item);
    clickAt(tree, itemPoint(tree, reinterpret_cast<WPARAM>(item), PART_LABEL), false, true);
}

HTREEITEM itemByPath(HWND tree, const std::string& path) {
    TreeView t;
    t.attach(tree);
    HTREEITEM level = t.getRootItem();
    HTREEITEM found = nullptr;
    std::size_t start = 0;
    // > separates levels, starting at the root items. At each level the first sibling whose text
    // matches exactly, case and spaces included, is taken, so "A > B" looks for "A ". For example,
    // "Fruits>Apple" finds Apple among the children of the root Fruits. A trailing > looks for a
    // child with empty text.
    while (start <= path.size()) {
        std::size_t end = path.find('>', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        found = nullptr;
        for (HTREEITEM i = level; i; i = t.getNextSiblingItem(i)) {
            if (t.getItemText(i) == part) {
                found = i;
                break;
            }
        }
        if (!found) return nullptr;
        if (end == path.size()) break;
        level = t.getChildItem(found);
        start = end + 1;
    }
    return found;
}

void selectTab(HWND tab, int index) {
    // Checks class before reachability, unlike click, then checks the range, then clicks the tab's
    // label.
    requireClass(tab, "SysTabControl32", "a tab control");
    checkReachable(tab);
    if (index < 0 || index >= static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0)))
        throw InputError(describe(tab) + " has no tab " + std::to_string(index));
    clickAt(tab, itemPoint(tab, static_cast<WPARAM>(index), PART_LABEL), false, false);
}

// Throws instead of answering -1, so callers need no check of their own. The same holds for
// comboItemByText.
int tabByText(HWND tab, const std::string& text) {
    TabControl t;
    t.attach(tab);
    for (int i = 0; i < t.getItemCount(); ++i)
        if (t.getItemText(i) == text) return i;
    throw InputError(describe(tab) + " has no tab " + quote(text));
}

void chooseComboItem(HWND combo, int index) {
    requireClass(combo, "ComboBox", "a combo box");
    checkReachable(combo);
    if (index < 0 || index >= static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0)))
        throw InputError(describe(combo) + " has no entry " + std::to_string(index));
    SendMessageA(combo, UIM_CHOOSE, static_cast<WPARAM>(index), 0);
}

int comboItemByText(HWND combo, const std::string& text) {
    ComboBox c;
    c.attach(combo);
    for (int i = 0; i < c.getCount(); ++i)
        if (c.getLBText(i) == text) return i;
    throw InputError(describe(combo) + " has no entry " + quote(text));
}

// Sent messages are served first. Then every posted message is dispatched, without
// TranslateMessage. A WM_QUIT found here is posted again and ends the pump, so the loop around it
// still sees the quit.
void pump() {
    auto q = currentQueue();
    serveSent(*q);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            return;
        }
        DispatchMessageA(&m);
    }
}

// Pumping can deliver work that starts new workers, so the wait repeats until none are running
// after a pump.
void waitForWorkers() {
    do {
        waitServing([] { return runningWorkers() == 0; }, true);
        pump();
    } while (runningWorkers() > 0);
}

void answerNextBox(int answer) {
    std::lock_guard<std::mutex> lock(driverLock);
    boxAnswers.push_back(answer);
}

void answerNextFileDialog(FileDialogAnswer answer) {
    std::lock_guard<std::mutex> lock(driverLock);
    fileAnswers.push_back(std::move(answer));
}

void answerNextFolderDialog(FolderDialogAnswer answer) {
    std::lock_guard<std::mutex> lock(driverLock);
    folderAnswers.push_back(std::move(answer));
}

namespace {

// Where the first byte is that does not belong to well-formed UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF); npos when there is none.
std::size_t firstNonUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t c;
        // ASCII bytes are stepped over directly. Any other byte goes to utf8::decode, and a length
        // of 0 marks where well-formed UTF-8 stops. Text ab followed by a lone continuation byte
        // answers 2.
        const std::size_t length = static_cast<unsigned char>(text[i]) < 0x80 ? 1 : utf8::decode(text, i, c);
        if (length == 0) return i;
        i += length;
    }
    return std::string::npos;
}

} // namespace

std::string scriptText(const std::string& bytes) {
    static const std::string utf8Mark = "\xEF\xBB\xBF";
    // The UTF-16 marks are tested first, because the zero bytes of UTF-16 would otherwise be
    // reported as a NUL.
    if (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0)
        throw InputError(std::string("the script is UTF-16 (it begins with the byte order mark ") +
                         (bytes[0] == '\xFF' ? "FF FE" : "FE FF") + "): save it as UTF-8");
    // A NUL would cut the message that quotes its line short, and no script holds one.
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string::npos) {
        const auto number = std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(nul), '\n') + 1;
        throw InputError("line " + std::to_string(number) +
                         ": a NUL byte, which no script holds (UTF-16 text does): save the script as UTF-8");
    }
    // Text in another encoding (a Latin-1 "é") would run and fail later as a window or row that
    // is not there, or worse, reach one whose name it happens to spell.
    const std::size_t bad = firstNonUtf8(bytes);
    if (bad != std::string::npos) {
        const auto number = std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bad), '\n') + 1;
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(bytes[bad]));
        throw InputError("line " + std::to_string(number) + ": the byte " + hex +
                         " is not UTF-8 (the script is in another encoding, such as Latin-1): save it as UTF-8");
    }
    // The UTF-8 mark is itself well-formed, so it passes the check above and is only stripped
    // here.
    return bytes.compare(0, utf8Mark.size(), utf8Mark) == 0 ? bytes.substr(utf8Mark.size()) : bytes;
}

// Parses the whole script before queueing anything, so any error leaves the queue as it was. The
// parsed steps are appended after steps already pending, all under one lock. Errors from tokenize
// and parseLine already start with their line; others get the prefix here.
void load(const std::string& bytes) {
    const std::string script = scriptText(bytes);
    std::vector<Action> parsed;
    std::istringstream in(script);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string action = actionText(line);
        if (action.empty()) continue;
        // Words come from the raw line and the description from the trimmed text. Both split at
        // the same whitespace, so a non-blank line always gives at least one token.
        auto tokens = tokenize(line, number);
        try {
            parsed.push_back(parseLine(tokens, action, number));
        } catch (const InputError& e) {
            std::string what = e.what();
            if (what.rfind("line ", 0) == 0) throw;
            throw InputError("line " + std::to_string(number) + ": " + what);
        }
    }
    std::lock_guard<std::mutex> lock(driverLock);
    for (auto& a : parsed) actions.push_back(std::move(a));
}

std::string actionText(const std::string& line) {
    // Blank is what the word splitter skips (a form feed, a vertical tab, the stray CR of CR CR
    // LF line ends), not only spaces and tabs: a line without words is no action.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t first = 0;
    while (first < line.size() && blank(line[first])) ++first;
    std::size_t end = line.size();
    while (end > first && blank(line[end - 1])) --end;
    // A # marks a comment only as a line's first non-blank character; later on it is an ordinary
    // word.
    if (first == end || line[first] == '#') return std::string();
    return line.substr(first, end - first);
}

void load(const std::string& script, const std::string& path) {
    try {
        load(script);
    } catch (const InputError& e) {
        const std::string what = e.what(), named = "the script " + path;
        const std::string subject = "the script ";
        if (what.rfind("line ", 0) == 0) throw InputError(named + ", " + what);
        if (what.rfind(subject, 0) == 0) throw InputError(named + " " + what.substr(subject.size()));
        throw InputError(named + ": " + what);
    }
}

void loadFile(const std::string& path) {
    // Binary mode passes the bytes, including byte order marks and carriage returns, unchanged to
    // scriptText. There the marks are checked, and actionText and tokenize treat a carriage return
    // as blank.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) throw InputError("cannot read the script " + quote(path));
    load(text.str(), path);
}

// Queues a step given as code. It runs in turn with script steps and fails the same way, by
// throwing.
void push(std::string description, std::function<void()> action) {
    std::lock_guard<std::mutex> lock(driverLock);
    actions.push_back(Action{std::move(description), std::move(action)});
}

bool runNext() {
    Action a;
    {
        std::lock_guard<std::mutex> lock(driverLock);
        if (actions.empty()) return false;
        a = std::move(actions.front());
        actions.pop_front();
    }
    // The action runs outside the lock, so it can push steps, queue answers or open a modal loop
    // that calls runNext again. Any std::exception records a failure and drops the remaining
    // steps, which stops the script at its first failure. Queued answers are kept.
    try {
        a.run();
    } catch (const std::exception& e) {
        std::lock_guard<std::mutex> lock(driverLock);
        failures.push_back(a.description + ": " + e.what());
        actions.clear();
    }
    // Answers true whether the step succeeded or failed; it answers false only when nothing was
    // pending.
    return true;
}

// Pumping after each step handles the messages it posted before the next step runs.
void runAll() {
    while (runNext()) pump();
}

bool hasPending() {
    std::lock_guard<std::mutex> lock(driverLock);
    return !actions.empty();
}

std::vector<std::string> errors() {
    std::lock_guard<std::mutex> lock(driverLock);
    // Answers a copy, so callers read it without holding the lock.
    return failures;
}

void clearErrors() {
    std::lock_guard<std::mutex> lock(driverLock);
    failures.clear();
}

// Clears every queue and the failures together, under one lock.
void reset() {
    std::lock_guard<std::mutex> lock(driverLock);
    actions.clear();
    boxAnswers.clear();
    fileAnswers.clear();
    folderAnswers.clear();
    failures.clear();
}

} // namespace driver
} // namespace ui
